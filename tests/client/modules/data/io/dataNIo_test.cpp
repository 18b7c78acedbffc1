/*
 * Checks how text, pair text and CSV are read into a sentence store and written back out. Input
 * comes from a string in memory or a file in the fixture's folder, passes through io into store,
 * and is compared as the lines Elements() builds. Exports are read back as raw bytes, by importing
 * them again, or by Python's csv module. The fixture's display collects messages until Clear(), so
 * tests that compare message ids clear it between steps. Open() starts a test over with an empty
 * store for the given language direction.
 */
#include "client/modules/data/io/dataNIo.h"

#include <gtest/gtest.h>

#include <functional>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ioFixture.h"
#include "platform/codePage.h"
#include "platform/uiStatus.h"

namespace {

using plat::Sjis;
using Strings = std::vector<std::string>;

// The state tells how the line ended: 1 for a line closed by a break, 0 for a last line without
// one, -1 when nothing is left. The sample has four breaks, with \r\n counting as one, and then
// "last", so the states run 1, 1, 1, 1, 0, -1.
TEST(ReadTextLine, SplitsAtLfCrAndCrLf) {
    std::string text = "a\r\nb\rc\n\nlast";
    Strings lines;
    std::vector<int> states;
    std::string line;
    int state = 0;
    for (size_t at = 0;;) {
        at = ReadTextLine(&line, text, at, &state);
        states.push_back(state);
        // The end state is recorded before the loop stops, but the line of that call is not kept,
        // so there are six states for five lines.
        if (state < 0) {
            break;
        }
        lines.push_back(line);
    }
    EXPECT_EQ(lines, (Strings{"a", "b", "c", "", "last"}));
    EXPECT_EQ(states, (std::vector<int>{1, 1, 1, 1, 0, -1}));
}

// Quotes are put around an empty field too. Inside, a quote is doubled, while a comma is left
// alone because the outer quotes already protect it.
TEST(QuoteCsvField, QuotesAndDoublesQuotes) {
    EXPECT_EQ(QuoteCsvField(""), "\"\"");
    EXPECT_EQ(QuoteCsvField("say \"hi\", ok"), "\"say \"\"hi\"\", ok\"");
}

TEST_F(IoTest, SetupNamesTheTemporaryFileAndAbbreviationTables) {
    EXPECT_EQ(io->GetTempPath(), dir.Folder() + "#ej00007.tmp");
    EXPECT_EQ(io->GetWorkFolder(), dir.Folder());
    EXPECT_EQ(io->GetNonEndAbbrevPath(), kDataFolder + "ej/data/non_end_abbrev.tbl");
    EXPECT_EQ(io->GetGenAbbrevPath(), kDataFolder + "ej/data/gen_abbrev.tbl");
    // Setup needs a store and refuses null with -1, while the pane tests further down pass null
    // for the two arguments after it and succeed.
    EXPECT_EQ(io->Setup(nullptr, nullptr, nullptr, 1), -1);
    Open(0);
    EXPECT_EQ(io->GetTempPath(), dir.Folder() + "#je00007.tmp");
    // Translations of Japanese documents are English, cut with the tables too.
    EXPECT_EQ(io->GetNonEndAbbrevPath(), kDataFolder + "ej/data/non_end_abbrev.tbl");
}

TEST_F(IoTest, LinesBecomeSeparatorsAndSentencesOnEitherSide) {
    dir.Write("in.txt", "first\r\n\r\nthird");
    // A length of -1 makes the second argument a file name; any other length used here is the byte
    // count of text in memory. Each line gets a separator in front of it, and an empty line leaves
    // just its separator, so three lines give five elements but two sentences.
    EXPECT_EQ(io->LoadLines(-1, dir.File("in.txt").c_str(), 0, 0, 1), 2);
    EXPECT_EQ(Elements(), (Strings{kSep, "0|first||", kSep, kSep, "0|third||"}));
    EXPECT_EQ(io->GetExtension(), ".txt");
    EXPECT_TRUE(Shown(40008));
    // Side 1 after element 2, the first sentence (numbering mode 0).
    EXPECT_EQ(io->LoadLines(4, "x\ny\n", 2, 1, 0), 4);
    // The last argument sets what is counted. With 0 both the position and the result are in
    // elements, so two lines with their separators return 4; with 1 the earlier load of two
    // sentences returned 2. Text loaded on side 1 fills the translation and leaves the source
    // empty.
    EXPECT_EQ(Elements(),
              (Strings{kSep, "0|first||", kSep, "3||x|", kSep, "3||y|", kSep, kSep, "0|third||"}));
    // The depth is back at zero, so each update begun on the pane during the loads was also ended.
    EXPECT_EQ(pane.updateDepth, 0);
}

TEST_F(IoTest, TheEmptyPlaceholderIsReplacedAndLongLinesStayWhole) {
    // An element with both texts empty stands for a blank document. The load has to take it out,
    // or it would remain beside the two loaded lines.
    ASSERT_EQ(store->InsertSent(0, "", "", 0, 0, nstore::ListMode::kElements, nullptr, 1, 0), 0);
    // 40000 bytes is more than one 32767-byte block, so a reader that took the end of a block for
    // the end of a line would make two sentences of it.
    std::string longLine(40000, 'a');
    std::string text = longLine + "\n" + Sjis("日本語") + "\n";
    EXPECT_EQ(io->LoadLines(static_cast<int>(text.size()), text.c_str(), 0, 0, 1), 2);
    EXPECT_EQ(Elements(),
              (Strings{kSep, "0|" + longLine + "||", kSep, "0|" + Sjis("日本語") + "||"}));
}

TEST_F(IoTest, ADoubleByteCharacterAcrossABlockEndIsValid) {
    // The character's lead byte is the last byte of the first 32767-byte
    // block.
    std::string text = std::string(32766, 'a') + Sjis("日") + "\n";
    // The 'a's fill bytes 0 to 32765, the lead byte is byte 32766 and its second byte opens the
    // next block. Checking each block by itself would see half a character and refuse valid text.
    EXPECT_EQ(io->LoadLines(static_cast<int>(text.size()), text.c_str(), 0, 0, 1), 1);
    EXPECT_EQ(Elements()[1], "0|" + text.substr(0, text.size() - 1) + "||");
}

// The wait cursor is shown while a file operation runs and removed after.
TEST_F(IoTest, WaitCursorComesAndGoes) {
    // Adds up the cursor calls. A final depth of 0 means each show was matched by a removal, and a
    // deepest value of 1 means that the cursor was shown and that no operation showed it twice.
    struct Status : plat::UiStatus {
        void WaitCursor(int delta) override {
            depth += delta;
            deepest = std::max(deepest, depth);
        }
        void StatusText(std::string_view) override {}
        int depth = 0;
        int deepest = 0;
    } status;
    plat::SetUiStatus(&status);
    std::string text = "a\nb\n";
    EXPECT_EQ(io->LoadLines(static_cast<int>(text.size()), text.c_str(), 0, 0, 1), 2);
    EXPECT_GE(io->SaveText(dir.File("out.txt").c_str(), 0, 0, -1, 1), 0);
    // The folder "no" does not exist, so this export fails; the cursor has to be removed on the
    // failing path as well.
    EXPECT_EQ(io->ExportPairs(dir.File("no/out.txt").c_str(), 0, -1, 1, 0), -2000);
    // The status object is local to the test, so its address is withdrawn before it goes out of
    // scope. The checks above are EXPECTs, which do not return early, so this line is reached even
    // when one of them fails.
    plat::SetUiStatus(nullptr);
    EXPECT_EQ(status.depth, 0);
    EXPECT_EQ(status.deepest, 1);
}

TEST_F(IoTest, UnreadableEmptyAndNonShiftJisInputsAreRefused) {
    struct Case {
        std::string bytes;  // empty name: no file
        int result;
        unsigned message;
    };
    // The bad byte sits in the third block, past the first 32767 bytes.
    std::string lateBad = std::string(70000, 'a') + "\x01";
    // A lead byte with nothing after it would be stored as half a character.
    for (const Case& c :
         {Case{"", 0, 40013}, Case{lateBad, -1, 40015}, Case{"abc\ndef\x82", -1, 40015}}) {
        display.Clear();
        dir.Write("in.txt", c.bytes);
        EXPECT_EQ(io->LoadLines(-1, dir.File("in.txt").c_str(), 0, 0, 1), c.result);
        EXPECT_EQ(Ids(), std::vector<unsigned>{c.message});
    }
    display.Clear();
    // A file that cannot be opened gives -2000, apart from the -1 for bad bytes. The display is
    // not cleared between the two calls, so message 40001 is expected twice.
    EXPECT_EQ(io->ImportPairs(-1, dir.File("missing.txt").c_str(), 0, 0, 1, 0), -2000);
    EXPECT_EQ(io->LoadLines(-1, "", 0, 0, 1), -2000);
    EXPECT_EQ(Ids(), (std::vector<unsigned>{40001, 40001}));
    EXPECT_EQ(store->GetElementCount(), 0);
}

// A text, pair or CSV file in a team's folder, made a sparse terabyte by
// someone else: it is not read, the message names it with its size and
// the bound, and the store stays as it was.
TEST_F(IoTest, AnInputLargerThanAnyDocumentIsRefusedWithItsSize) {
    // 1 << 40 bytes is the 1,099,511,627,776 looked for below, and the bound 67,108,864 is 64 *
    // 1024 * 1024. A sparse file has that length without taking up the space on disk.
    const std::string sparse = dir.WriteSparse("team.txt", uint64_t{1} << 40);
    // The same refusal is expected of three ways in, so the size check cannot sit in one of them
    // alone.
    const std::function<int()> entries[] = {
        [&] { return io->LoadLines(-1, sparse.c_str(), 0, 0, 1); },
        [&] { return io->ImportPairs(-1, sparse.c_str(), 0, 0, 1, 0); },
        [&] { return io->ImportCsv(-1, sparse.c_str(), 0, 0, 1); },
    };
    for (const auto& entry : entries) {
        display.Clear();
        EXPECT_EQ(entry(), -2000);
        ASSERT_EQ(display.Messages().size(), 1u);
        const std::string told = display.Messages()[0].text;
        EXPECT_NE(told.find(sparse), std::string::npos) << told;
        EXPECT_NE(told.find("1,099,511,627,776"), std::string::npos) << told;
        EXPECT_NE(told.find("67,108,864"), std::string::npos) << told;
    }
    EXPECT_EQ(store->GetElementCount(), 0);
}

TEST_F(IoTest, PairTextKeepsOriginsAndStripsMarkersOnlyWhenOpening) {
    // A pair is a "--" line followed by a source line and a translation line; lines between pairs
    // are skipped. /M and /m both store 256, which is 0x0100, and a bare "--" stores 0. The last
    // marker has one line after it instead of two and adds nothing, so the count is 3.
    std::string text =
        "--/M\nsource one\ntranslation one\n"
        "ignored line\n"
        "--/m\n<$T=>tagged\n<$T>tagged trn\n"
        "--\n<$T=>kept\nno marker\n"
        "--/H\nlast source\n";  // marker without both lines: no pair
    EXPECT_EQ(io->ImportPairs(static_cast<int>(text.size()), text.c_str(), 0, 0, 1, 0), 3);
    EXPECT_EQ(Elements(),
              (Strings{kSep, "256|source one|translation one|source one", kSep,
                       "256|tagged|tagged trn|tagged", kSep, "0|<$T=>kept|no marker|<$T=>kept"}));
    Open(0x0100);
    // Mode 1 in place of 0 leaves the "<$T=>" and "<$T>" markers in the texts. Index 3 is the
    // second pair, because a separator stands before each pair.
    EXPECT_EQ(io->ImportPairs(static_cast<int>(text.size()), text.c_str(), 0, 1, 1, 0), 3);
    EXPECT_EQ(Elements()[3], "256|<$T=>tagged|<$T>tagged trn|<$T=>tagged");
}

TEST_F(IoTest, TextWithoutMarkerAsksAndReadsAlternatingLines) {
    std::string text = "s1\nt1\ns2\nt2\n";
    // Yes gives up the import: it returns 0, shows 40003 after 40002 and stores nothing. No goes
    // on and takes the lines in turn as source and translation, so four lines make two pairs.
    display.ScriptAnswers({kMsgAnswerYes});
    EXPECT_EQ(io->ImportPairs(static_cast<int>(text.size()), text.c_str(), 0, 0, 1, 0), 0);
    EXPECT_EQ(Ids(), (std::vector<unsigned>{40002, 40003}));
    EXPECT_EQ(store->GetElementCount(), 0);
    display.ScriptAnswers({kMsgAnswerNo});
    EXPECT_EQ(io->ImportPairs(static_cast<int>(text.size()), text.c_str(), 0, 0, 1, 0), 2);
    EXPECT_EQ(Elements(), (Strings{kSep, "0|s1|t1|s1", kSep, "0|s2|t2|s2"}));
    // Mode 2 reads alternating lines without asking, even after a "-".
    Open(0x0100);
    display.Clear();
    std::string dashed = "-a\nb\n";
    EXPECT_EQ(io->ImportPairs(static_cast<int>(dashed.size()), dashed.c_str(), 0, 2, 1, 0), 1);
    // No answer was scripted for this import, so a question would have been counted here.
    EXPECT_EQ(display.UnscriptedQuestions(), 0u);
    EXPECT_EQ(Elements(), (Strings{kSep, "0|-a|b|-a"}));
}

TEST_F(IoTest, PairExportReadsBackAsTheSamePairs) {
    // The second pair has an empty translation and the third an empty source; both must survive as
    // empty lines, since a side is known by its place after the marker.
    std::string text = Sjis("--/M\nOne.\n一。\n--/H\nTwo \"q\", x\n\n--/H\n\n三だけ\n");
    ASSERT_EQ(io->ImportPairs(static_cast<int>(text.size()), text.c_str(), 0, 0, 1, 0), 3);
    // Inserted directly, this element has no separator before it, unlike the imported pairs. Its
    // line break must not be written as it is: "break" would then land on the line of the
    // translation.
    ASSERT_EQ(store->InsertSent(store->GetElementCount(), "line\nbreak", "", 0, 0,
                                nstore::ListMode::kElements, nullptr, 1, 0),
              0);
    ASSERT_EQ(io->ExportPairs(dir.File("out.txt").c_str(), 0, -1, 1, 0), 0);
    EXPECT_EQ(dir.Read("out.txt"),
              Sjis("--/M\r\nOne.\r\n一。\r\n--/H\r\nTwo \"q\", x\r\n\r\n--/H\r\n\r\n三だけ\r\n"
                   "--/H\r\nline break\r\n\r\n"));
    Strings before = Elements();
    Open(0x0100);
    ASSERT_EQ(io->ImportPairs(-1, dir.File("out.txt").c_str(), 0, 0, 1, 0), 4);
    Strings after = Elements();
    // The line break inside a text became a blank; the pair got its
    // separator.
    before.back() = "0|line break||line break";
    before.insert(before.end() - 1, kSep);
    EXPECT_EQ(after, before);
}

// Records written by Python's csv module, with quotes, commas and line
// breaks inside fields, come in field for field.
TEST_F(IoTest, CsvWrittenByPythonImportsFieldForField) {
    // The string passes through C++, the shell and Python. A single \n becomes a real line end
    // between Python statements, while \\n reaches Python as an escape inside its string. Opening
    // with newline='' keeps the line ends just as the csv module writes them.
    std::string command =
        "python3 -c \"import csv,sys\n"
        "w = csv.writer(open(sys.argv[1], 'w', encoding='cp932', newline=''))\n"
        "w.writerow(['a, \\\"b\\\"', '甲\\n乙', 'M'])\n"
        "w.writerow(['only source'])\n"
        "w.writerow(['s', 't', 'h'])\" '" +
        dir.File("in.csv") + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(io->ImportPairs(-1, dir.File("in.csv").c_str(), 0, 1, 1, 1), 3);
    // 259 is 0x0100 for the origin M plus the 3 that a record with both sides filled gets here. An
    // h adds nothing, so the last record has 3, and a record with one field has an empty
    // translation and status 0.
    EXPECT_EQ(Elements(), (Strings{kSep, "259|a, \"b\"|" + Sjis("甲\n乙") + "|a, \"b\"", kSep,
                                   "0|only source||only source", kSep, "3|s|t|s"}));
}

TEST_F(IoTest, CsvStatusFollowsModeMarkersAndTagMarkup) {
    std::string text =
        "\"<$T=>src\",\"\"\n"              // one side empty: no marker removal
        "\"<$T=>a\",\"b\"\n"               // source loses its marker alone
        "\"<$1>x<$2>\",\"<$1>y<$2>\",M\n"  // both tagged: origin only
        "bad\"field,x\n"                   // malformed: skipped
        "\"one\"\n";                       // fewer than two fields
    // Five records go in and four are counted, since the malformed one is left out of the result
    // while reading goes on behind it.
    EXPECT_EQ(io->ImportPairs(static_cast<int>(text.size()), text.c_str(), 0, 0, 1, 1), 4);
    EXPECT_EQ(Elements(), (Strings{kSep, "0|<$T=>src||<$T=>src", kSep, "3|a|b|a", kSep,
                                   "256|<$1>x<$2>|<$1>y<$2>|<$1>x<$2>", kSep, "0|one||one"}));
}

// Skipped records are counted and the first one's line is named.
TEST_F(IoTest, CsvSkippedRecordsAreReported) {
    std::string text = "\"a\",\"b\"\r\"c\",\"d\" e\rx\"y,z\r\"f\",\"g\"\r";
    EXPECT_EQ(io->ImportPairs(static_cast<int>(text.size()), text.c_str(), 0, 0, 1, 1), 2);
    EXPECT_EQ(Elements(), (Strings{kSep, "3|a|b|a", kSep, "3|f|g|f"}));
    const std::vector<CmsgMessage> shown = display.Messages();
    // back() on an empty list is undefined, so the test stops here if nothing was shown.
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(Ids(), std::vector<unsigned>{40008});
    EXPECT_EQ(shown.back().style, 0x200u);
    EXPECT_NE(shown.back().text.find(Sjis("レコード 2 件")), std::string::npos)
        << shown.back().text;
    EXPECT_NE(shown.back().text.find(Sjis("2 行目")), std::string::npos) << shown.back().text;
}

// Python's csv module must read back the fields we wrote.
TEST_F(IoTest, CsvExportIsReadByPythonsCsvModule) {
    ASSERT_EQ(store->InsertSent(0, "a, \"b\"", Sjis("日本、語").c_str(), 0x0100, 0,
                                nstore::ListMode::kElements, nullptr, 1, 0),
              0);
    ASSERT_EQ(store->InsertSent(1, "plain", "", 0, 0, nstore::ListMode::kElements, nullptr, 1, 0),
              0);
    ASSERT_EQ(io->ExportPairs(dir.File("out.csv").c_str(), 0, -1, 1, 1), 0);
    std::string command =
        "python3 -c \"import csv,sys\n"
        "for r in csv.reader(open(sys.argv[1], encoding='cp932', newline='')):"
        " print('|'.join(r))\" '" +
        dir.File("out.csv") + "'";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        output += buffer;
    }
    EXPECT_EQ(pclose(pipe), 0);
    // The third column is the origin: status 0x0100 is written as M and 0 as H. The expected text
    // is not converted with Sjis, because Python decodes the file from cp932 and prints it in its
    // own output encoding.
    EXPECT_EQ(output, "a, \"b\"|日本、語|M\nplain||H\n");
}

TEST_F(IoTest, SavedSourceTextSpacesSentencesAfterPunctuation) {
    struct Case {
        std::vector<std::string> sources;
        int side;
        std::string expected;
    };
    // Sources get two blanks after "." and "?", one after ":" and ";", and none when the next
    // sentence starts with a blank itself. On side 1 the translations are joined with nothing
    // between them.
    for (const Case& c : {Case{{"First.", "Second"}, 0, "First.  Second"},
                          Case{{"Is it?", "Yes"}, 0, "Is it?  Yes"},
                          Case{{"Note:", "text;", "more"}, 0, "Note: text; more"},
                          Case{{"End.", " spaced"}, 0, "End. spaced"},
                          Case{{"First.", "Second"}, 1, "First.Second"}}) {
        // Each case needs an empty store, or the sentences of the case before would be saved too.
        Open(0x0100);
        for (const std::string& s : c.sources) {
            std::string translation = c.side == 1 ? s : "";
            ASSERT_EQ(store->InsertSent(store->GetElementCount(), s.c_str(), translation.c_str(), 0,
                                        0, nstore::ListMode::kElements, nullptr, 1, 0),
                      0);
        }
        EXPECT_GE(io->SaveText(dir.File("out.txt").c_str(), c.side, 0, -1, 1), 0);
        EXPECT_EQ(dir.Read("out.txt"), c.expected) << c.expected;
    }
}

TEST_F(IoTest, SavedTextWritesLineEndsAsCrLfAndKeepsThePreviousFileOnFailure) {
    std::string text = "one\n\ntwo\n";
    ASSERT_EQ(io->LoadLines(static_cast<int>(text.size()), text.c_str(), 0, 0, 1), 2);
    EXPECT_EQ(io->SaveText(dir.File("out.txt").c_str(), 0, 0, -1, 1), 3);
    // Each separator becomes one \r\n. The separator before the first line gives the break at the
    // start, and the empty line in the middle gives two in a row.
    EXPECT_EQ(dir.Read("out.txt"), "\r\none\r\n\r\ntwo");
    display.Clear();
    std::filesystem::create_directory(dir.Path() / "folder.txt");
    // A folder already has the target's name here, and in the next call the target's folder is
    // missing. Both fail with -2000 and the same message.
    EXPECT_EQ(io->SaveText(dir.File("folder.txt").c_str(), 0, 0, -1, 1), -2000);
    EXPECT_EQ(io->ExportPairs(dir.File("no/out.txt").c_str(), 0, -1, 1, 0), -2000);
    EXPECT_EQ(Ids(), (std::vector<unsigned>{40230, 40230}));
    store->GetPane();
    CdataNBase headless;
    ASSERT_EQ(headless.Init(nullptr, 0x0100, "/", dir.Folder().c_str(), 2), 0);
    CdataNIo other(messages);
    ASSERT_EQ(other.Setup(&headless, nullptr, nullptr, 2), 0);
    // This store has been through Init but not CreateSentLists. The export returns -1, not the
    // -2000 of a file error, and leaves the bytes already in out.txt as they were.
    EXPECT_EQ(other.ExportPairs(dir.File("out.txt").c_str(), 0, -1, 1, 0), -1);
    EXPECT_EQ(dir.Read("out.txt"), "\r\none\r\n\r\ntwo");
}

TEST_F(IoTest, WholeTextLoadTakesUpTo1024BytesAsOneElement) {
    // Line breaks of any kind join English lines with a blank.
    std::string joined = "a\r\nb\nc";
    // The whole text becomes one element without a separator, and \r\n counts as one break, so it
    // leaves one blank and not two.
    EXPECT_EQ(io->LoadText(static_cast<int>(joined.size()), joined.c_str(), 0, 1, 0, 0), 1);
    EXPECT_EQ(Elements(), (Strings{"0|a b c||a b c"}));
    std::string exact(1024, 'x');
    std::string over(1025, 'x');
    EXPECT_EQ(io->LoadText(static_cast<int>(exact.size()), exact.c_str(), 1, 1, 0, 0), 1);
    display.Clear();
    // 1024 bytes fit and 1025 do not. The text that is too long is refused whole with 0 and a
    // message, not cut, so the count stays at the two elements loaded before.
    EXPECT_EQ(io->LoadText(static_cast<int>(over.size()), over.c_str(), 2, 1, 0, 0), 0);
    EXPECT_TRUE(Shown(42100));
    EXPECT_EQ(store->GetElementCount(), 2);
    // Japanese lines join without a blank.
    Open(0);
    std::string japanese = Sjis("日本\r\n語\nです");
    EXPECT_EQ(io->LoadText(static_cast<int>(japanese.size()), japanese.c_str(), 0, 1, 0, 0), 1);
    EXPECT_EQ(Or(store->GetText(1, nstore::Side::kSource, nstore::ListMode::kElements)),
              Sjis("日本語です"));
}

}  // namespace

// A file is opened into a store without a pane first: a segmented document
// with a typed translation comes back whole through pair text.
TEST_F(IoTest, PairTextReadsIntoAStoreWithoutAPane) {
    std::string text = "First one here. Second one there.\nNext paragraph.\n";
    // The first line is cut into two sentences and the second is one, which makes the three pairs
    // imported below.
    ASSERT_GT(io->LoadSegmented(static_cast<int>(text.size()), text.c_str(), 0, 1), 0);
    ASSERT_EQ(store->SetText(1, nstore::Side::kTarget, Sjis("一つ目").c_str(),
                             nstore::ListMode::kSentences, 0, 0),
              0);
    ASSERT_EQ(io->ExportPairs(dir.File("out.txt").c_str(), 0, -1, 1, 0), 0);

    CdataNBase headless;
    ASSERT_EQ(headless.Init(nullptr, 0x0100, "/", dir.Folder().c_str(), 2), 0);
    ASSERT_EQ(headless.CreateSentLists(), 0);
    ASSERT_NE(headless.GetIo(), nullptr);
    ASSERT_EQ(headless.GetIo()->ImportPairs(-1, dir.File("out.txt").c_str(), 0, 0, 1, 0), 3);
    // Compares by sentence, not by element: the pair import puts a separator before each pair,
    // while here two sentences share a paragraph, so the element lists need not match. Sentences
    // are numbered from 1.
    auto pairs = [](CdataNBase& from) {
        Strings out;
        for (int s = 1; s <= from.GetSentCount(); ++s) {
            out.push_back(Or(from.GetText(s, nstore::Side::kSource, nstore::ListMode::kSentences)) +
                          "|" +
                          Or(from.GetText(s, nstore::Side::kTarget, nstore::ListMode::kSentences)));
        }
        return out;
    };
    EXPECT_EQ(pairs(headless), pairs(*store));
    // Two empty lists would also be equal, so one pair is checked by its content.
    EXPECT_EQ(pairs(headless)[0], "First one here.|" + Sjis("一つ目"));
}
