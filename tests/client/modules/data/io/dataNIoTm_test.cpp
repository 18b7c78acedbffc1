#include <gtest/gtest.h>

#include <filesystem>
#include <stop_token>
#include <string>
#include <vector>

#include "ioFixture.h"
#include "platform/codePage.h"
#include "platform/fileTooLargeText.h"
#include "support/runProgram.h"
#include "support/tmxRoundTrip.h"

namespace {

using plat::Sjis;
using Strings = std::vector<std::string>;

int Count(const std::string& text, const std::string& part) {
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

class TmTest : public IoTest {
  protected:
    void Add(const std::string& source, const std::string& translation) {
        ASSERT_EQ(store->InsertSent(store->GetElementCount(), source.c_str(), translation.c_str(),
                                    0, 0, nstore::ListMode::kElements, nullptr, 1, 0),
                  0);
    }
};

TEST_F(TmTest, ExportSkipsEmptySentencesAndImportsIntoEitherDirection) {
    Add("Hello & <world>.", Sjis("こんにちは。"));
    Add("", "");
    Add("Only source.", "");
    ASSERT_EQ(io->ExportTm(dir.File("out.tmx").c_str(), 0, -1, 1, 1), 0);
    EXPECT_TRUE(Shown(42105));
    std::string tmx = dir.Read("out.tmx");
    EXPECT_EQ(Count(tmx, "<tu "), 2);
    EXPECT_EQ(Count(tmx, "<tuv "), 3);
    EXPECT_EQ(Count(tmx, "srclang=\"en-US\""), 1);
    // One date and one user for every entry of the export.
    size_t date = tmx.find("creationdate=\"");
    ASSERT_NE(date, std::string::npos);
    EXPECT_EQ(Count(tmx, tmx.substr(date, 32)), 2);
    EXPECT_EQ(Count(tmx, "creationid=\""), 2);

    Open(0x0100);
    EXPECT_EQ(io->ImportTm(dir.File("out.tmx").c_str(), 0, 1, 1), 0);
    EXPECT_EQ(Elements(),
              (Strings{kSep, "3|Hello & <world>.|" + Sjis("こんにちは。") + "|Hello & <world>.",
                       kSep, "0|Only source.||Only source."}));
    Open(0);
    EXPECT_EQ(io->ImportTm(dir.File("out.tmx").c_str(), 0, 1, 0), 0);
    EXPECT_EQ(
        Elements(),
        (Strings{kSep, "3|" + Sjis("こんにちは。") + "|Hello & <world>.|" + Sjis("こんにちは。"),
                 kSep, "3||Only source.|"}));
}

// Both formats carry line breaks: what is written reads back the same, in
// either direction.
TEST_F(TmTest, TmxAndCsvKeepLineBreaksInsideSentences) {
    const std::string english = "Line one\nline two.";
    const std::string japanese = Sjis("一行目\n二行目。");
    for (uint16_t flags : {0x0100, 0x0000}) {
        const bool ej = flags != 0;
        const std::string source = ej ? english : japanese;
        const std::string translation = ej ? japanese : english;
        const Strings expected = {kSep, "3|" + source + "|" + translation + "|" + source};
        Open(flags);
        Add(source, translation);
        ASSERT_EQ(io->ExportTm(dir.File("out.tmx").c_str(), 0, -1, 1, ej ? 1 : 0), 0);
        ASSERT_EQ(io->ExportPairs(dir.File("out.csv").c_str(), 0, -1, 1, 1), 0);
        Open(flags);
        EXPECT_EQ(io->ImportTm(dir.File("out.tmx").c_str(), 0, 1, ej ? 1 : 0), 0);
        EXPECT_EQ(Elements(), expected) << "TMX " << flags;
        Open(flags);
        EXPECT_EQ(io->ImportPairs(-1, dir.File("out.csv").c_str(), 0, 0, 1, 1), 1);
        EXPECT_EQ(Elements(), expected) << "CSV " << flags;
    }
}

// The exchange formats carry the translator's text as stored, blanks the
// display hides included; Python's csv module and the TMX bytes judge.
TEST_F(TmTest, TmxAndCsvKeepTheStoredTextExactly) {
    const std::string japanese = "漢 字 と　全角";
    const std::string english = "  Two  blanks, end blank ";
    Add(english, Sjis(japanese));
    ASSERT_EQ(io->ExportTm(dir.File("out.tmx").c_str(), 0, -1, 1, 1), 0);
    const std::string tmx = dir.Read("out.tmx");
    EXPECT_NE(tmx.find("<seg>" + japanese + "</seg>"), std::string::npos) << tmx;
    EXPECT_NE(tmx.find("<seg>" + english + "</seg>"), std::string::npos) << tmx;

    ASSERT_EQ(io->ExportPairs(dir.File("out.csv").c_str(), 0, -1, 1, 1), 0);
    dir.Write("read.py",
              "import csv, sys\n"
              "rows = list(csv.reader(open(sys.argv[1], encoding='cp932', newline='')))\n"
              "sys.stdout.buffer.write(('|'.join(rows[0][:2])).encode('utf-8'))\n");
    std::string read;
    EXPECT_EQ(testsupport::RunProgram(
                  {"/usr/bin/python3", dir.File("read.py"), dir.File("out.csv")}, &read),
              0);
    EXPECT_EQ(read, english + "|" + japanese);
}

// Inline codes of a level-2 tool come into the document as its tags (the
// code's name shown, its markup and content hidden and protected, a
// translation kept translated) and go back out as the same codes. A "<"
// that starts no code stays text.
TEST_F(TmTest, InlineCodesComeInAsTagsAndGoBackOut) {
    const std::string seg =
        "Line 改<ph>&lt;br/&gt;</ph>break <bpt i=\"1\">{b}</bpt>bold"
        "<ept i=\"1\">{/b}</ept> &lt;x<it pos=\"end\" x=\"2\"/>";
    const std::string text = "Line " + Sjis("改") +
                             "<ph>&lt;br/&gt;</ph>break <bpt i=\"1\">{b}</bpt>bold"
                             "<ept i=\"1\">{/b}</ept> <x<it pos=\"end\" x=\"2\"/>";
    dir.Write("in.tmx",
              "<tmx version=\"1.4\"><body><tu><tuv xml:lang=\"en\"><seg>" + seg +
                  "</seg></tuv><tuv xml:lang=\"ja\"><seg>改行</seg></tuv></tu></body></tmx>");
    EXPECT_EQ(io->ImportTm(dir.File("in.tmx").c_str(), 0, 1, 1), 0);
    EXPECT_EQ(Elements(), (Strings{kSep, "3|" + text + "|" + Sjis("改行") + "|" + text}));
    // Offsets are Shift-JIS bytes: 改 takes two.
    const int16_t* table = store->GetPhrases(2, nstore::Side::kSource, nstore::ListMode::kElements);
    ASSERT_NE(table, nullptr);
    Strings phrases;
    for (int k = 0; k < table[0]; ++k) {
        const int16_t* item = table + 1 + 5 * k;
        phrases.push_back(std::to_string(item[0]) + " " + std::to_string(item[1]) + " " +
                          std::to_string(item[2]) + " " + std::to_string(item[3]) + " " +
                          std::to_string(item[4]));
    }
    EXPECT_EQ(phrases,
              (Strings{"33 7 26 10 25", "33 33 52 37 51", "33 57 77 61 76", "33 81 101 84 100"}));
    char shown[256] = {};
    const int length = store->GetVisibleText(2, nstore::Side::kSource, shown, sizeof shown,
                                             nstore::ListMode::kElements);
    EXPECT_EQ(std::string(shown, length > 0 ? length : 0),
              "Line " + Sjis("改") + "<ph>break <bpt>bold<ept> <x<it>");

    ASSERT_EQ(io->ExportTm(dir.File("out.tmx").c_str(), 0, -1, 1, 1), 0);
    EXPECT_NE(dir.Read("out.tmx").find("<seg>" + seg + "</seg>"), std::string::npos)
        << dir.Read("out.tmx");
}

// A document gives back every segment of a random TMX file it opened, text
// and codes alike: codes as codes, text that reads like codes as text.
TEST_F(TmTest, RandomFilesComeBackAsTheyWere) {
    constexpr unsigned kFiles = 200;
    unsigned differ = 0;
    std::string first;
    for (unsigned seed = 0; seed < kFiles; ++seed) {
        const std::string file = testsupport::RandomTmx(seed, true).File(4);
        dir.Write("in.tmx", file);
        Open(0x0100);
        ASSERT_EQ(io->ImportTm(dir.File("in.tmx").c_str(), 0, 1, 1), 0);
        ASSERT_EQ(io->ExportTm(dir.File("out.tmx").c_str(), 0, -1, 1, 1), 0);
        if (testsupport::TmxSegments(dir.Read("out.tmx")) != testsupport::TmxSegments(file)) {
            if (differ++ == 0) {
                first = file + "\ncame back as\n" + dir.Read("out.tmx");
            }
        }
    }
    EXPECT_EQ(differ, 0u) << differ << " of " << kFiles << " random files differ; the first:\n"
                          << first;
}

// A plain document's text that reads like codes is saved as text.
TEST_F(TmTest, TextAboutCodesIsSavedAsText) {
    Add("Write <ph>x</ph> or <bpt i=\"1\">b</bpt> & <b>.", "<ph/>");
    ASSERT_EQ(io->ExportTm(dir.File("out.tmx").c_str(), 0, -1, 1, 1), 0);
    EXPECT_EQ(testsupport::TmxSegments(dir.Read("out.tmx")),
              (Strings{"en: [Write <ph>x</ph> or <bpt i=\"1\">b</bpt> & <b>.]", "ja: [<ph/>]"}));
}

// The codes of both sides are tags the translator types around: edits of
// the text on either side, next to a code and between two, keep them codes.
TEST_F(TmTest, CodesOfBothSidesOutliveEditsAroundThem) {
    dir.Write("in.tmx",
              "<tmx version=\"1.4\"><body><tu><tuv xml:lang=\"en\"><seg>Press <ph "
              "x=\"1\">&lt;br/&gt;</ph><hi type=\"b\">now</hi></seg></tuv><tuv "
              "xml:lang=\"ja\"><seg>今<ph x=\"1\">&lt;br/&gt;</ph>押す</seg></tuv></tu></body>"
              "</tmx>");
    ASSERT_EQ(io->ImportTm(dir.File("in.tmx").c_str(), 0, 1, 1), 0);
    char shown[256] = {};
    int length = store->GetVisibleText(1, nstore::Side::kTarget, shown, sizeof shown,
                                       nstore::ListMode::kSentences);
    EXPECT_EQ(std::string(shown, length > 0 ? length : 0), Sjis("今<ph>押す"));
    const auto at = [](nstore::Side side, int offset) {
        return nstore::Position{.sentence = 1, .offset = offset, .side = side};
    };
    constexpr auto kSource = nstore::Side::kSource;
    constexpr auto kTarget = nstore::Side::kTarget;
    constexpr auto kMode = nstore::ListMode::kSentences;
    // Visible source "Press <ph><hi>now</hi>": "do " before it all, "!"
    // right after the <ph>, "Press " less its blank, and a letter between
    // the highlight's tags.
    ASSERT_EQ(store->InsertText(at(kSource, 0), "do ", 3, kMode, 0), 0);
    ASSERT_EQ(store->InsertText(at(kSource, 13), "!", 1, kMode, 0), 0);
    ASSERT_EQ(store->DeleteChar(at(kSource, 8), kMode), 0);
    ASSERT_EQ(store->InsertText(at(kSource, 20), "X", 1, kMode, 0), 0);
    // Visible translation "今<ph>押す": text on both sides of the code.
    ASSERT_EQ(store->InsertText(at(kTarget, 2), Sjis("すぐ").c_str(), 4, kMode, 0), 0);
    ASSERT_EQ(store->InsertText(at(kTarget, 10), Sjis("で").c_str(), 2, kMode, 0), 0);
    ASSERT_EQ(store->DeleteChars(at(kTarget, 0), 2, kMode, 0), 0);
    ASSERT_EQ(io->ExportTm(dir.File("out.tmx").c_str(), 0, -1, 1, 1), 0);
    EXPECT_EQ(testsupport::TmxSegments(dir.Read("out.tmx")),
              (Strings{"en: [do Press]<ph x=\"1\">[<br/>]</ph>[!]<hi type=\"b\">[nowX]</hi>",
                       "ja: [すぐ]<ph x=\"1\">[<br/>]</ph>[で押す]"}))
        << dir.Read("out.tmx");
}

// A side holds so many tags: codes beyond them come in as text, and the
// import says how many.
TEST_F(TmTest, CodesBeyondASidesTagsComeInAsTextAndAreCounted) {
    std::string seg;
    for (int i = 0; i < 40; ++i) {
        seg += "a<ph/>";
    }
    dir.Write("in.tmx", "<tmx version=\"1.4\"><body><tu><tuv xml:lang=\"en\"><seg>" + seg +
                            "</seg></tuv></tu></body></tmx>");
    ASSERT_EQ(io->ImportTm(dir.File("in.tmx").c_str(), 0, 1, 1), 0);
    const int16_t* table =
        store->GetPhrases(1, nstore::Side::kSource, nstore::ListMode::kSentences);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table[0], 32);
    ASSERT_FALSE(display.Messages().empty());
    EXPECT_EQ(display.Messages().back().style, 0x101u);
    EXPECT_NE(display.Messages().back().text.find("8"), std::string::npos);
}

// The open names, once, each character Shift-JIS cannot hold as it was:
// what it became and the translation units (as lines) it stands in.
TEST_F(TmTest, ImportNamesOnceTheCharactersShiftJisCannotHold) {
    dir.Write("in.tmx",
              "<tmx version=\"1.4\"><body>"
              "<tu><tuv xml:lang=\"en\"><seg>5 \xe2\x82\xac</seg></tuv>"
              "<tuv xml:lang=\"ja\"><seg>5 \xe2\x82\xac \xe2\x82\xac</seg></tuv></tu>"
              "<tu><tuv xml:lang=\"en\"><seg>\xc2\xa5 \xe4\xb8\x82 Zo\xc3\xab</seg></tuv></tu>"
              "</body></tmx>");
    EXPECT_EQ(io->ImportTm(dir.File("in.tmx").c_str(), 0, 1, 1), 0);
    EXPECT_EQ(Elements(), (Strings{kSep, "3|5 EUR|5 EUR EUR|5 EUR", kSep,
                                   "0|" + Sjis("￥ 〓 Zoe") + "||" + Sjis("￥ 〓 Zoe")}));
    std::vector<CmsgMessage> shown = display.Messages();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().style, kMsgStyleCaution);
    const std::string caution = plat::Utf8FromSjis(shown.back().text);
    for (const char* named :
         {"U+20AC EURO SIGN → EUR (3 個: 1 行目)", "U+00A5 YEN SIGN → ￥ (1 個: 2 行目)",
          "U+4E02 CJK UNIFIED IDEOGRAPH-4E02 → 〓 (1 個: 2 行目)",
          "U+00EB LATIN SMALL LETTER E WITH DIAERESIS → e (1 個: 2 行目)"}) {
        EXPECT_NE(caution.find(named), std::string::npos) << named << "\n" << caution;
    }
}

TEST_F(TmTest, BrokenFileKeepsWhatWasReadAndReportsTheFailure) {
    std::string units;
    for (int i = 0; i < 3000; ++i) {
        units += "<tu><tuv xml:lang=\"en\"><seg>ok</seg></tuv></tu>";
    }
    dir.Write("in.tmx", "<tmx version=\"1.4\"><body>" + units + "<tu><tuv><seg>cut");
    EXPECT_EQ(io->ImportTm(dir.File("in.tmx").c_str(), 0, 1, 1), -2002);
    EXPECT_GT(store->GetSentCount(), 0);
    EXPECT_EQ(display.Messages().back().style, 0x102u);
    EXPECT_EQ(pane.updateDepth, 0);
}

// A received TMX is bounded as every file a document reads: past the bound
// (a sparse file of a terabyte) it is refused at once, with its size and
// the bound, and nothing changes; a load the program's end stops says
// nothing.
TEST_F(TmTest, AFilePastTheBoundIsRefusedSayingItsSizeAndAStoppedLoadSaysNothing) {
    Add("keep", "");
    const std::string huge = dir.WriteSparse("huge.tmx", uint64_t{1} << 40);
    EXPECT_EQ(io->ImportTm(huge.c_str(), 0, 1, 1), -1);
    ASSERT_EQ(display.Messages().size(), 1u);
    const std::string refused = display.Messages().back().text;
    EXPECT_NE(refused.find(huge), std::string::npos) << refused;
    EXPECT_NE(refused.find(plat::FileTooLargeText(uint64_t{1} << 40, CdataNIo::kMaxInputFileBytes)),
              std::string::npos)
        << refused;
    EXPECT_EQ(Elements(), (Strings{"0|keep||"}));

    std::string units;
    for (int i = 0; i < 3000; ++i) {
        units += "<tu><tuv xml:lang=\"en\"><seg>ok</seg></tuv></tu>";
    }
    dir.Write("in.tmx", "<tmx version=\"1.4\"><body>" + units + "</body></tmx>");
    std::stop_source ending;
    io->SetStopToken(ending.get_token());
    ending.request_stop();
    EXPECT_EQ(io->ImportTm(dir.File("in.tmx").c_str(), 0, 1, 1), kLoadStopped);
    EXPECT_EQ(display.Messages().size(), 1u);
}

TEST_F(TmTest, WithoutTheLibraryNothingIsShownOrChanged) {
    CdataNTmLibrary missing(dir.File("memcore.so"));
    io->SetTmLibrary(&missing);
    Add("keep", "");
    dir.Write("in.tmx", "<tmx/>");
    EXPECT_EQ(io->ImportTm(dir.File("in.tmx").c_str(), 0, 1, 1), -1);
    EXPECT_EQ(io->ExportTm(dir.File("out.tmx").c_str(), 0, -1, 1, 1), -1);
    EXPECT_TRUE(display.Messages().empty());
    EXPECT_EQ(Elements(), (Strings{"0|keep||"}));
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "out.tmx"));
}

TEST_F(TmTest, ExportThatCannotBeWrittenLeavesThePreviousFile) {
    Add("a", "b");
    EXPECT_EQ(io->ExportTm(dir.File("no/out.tmx").c_str(), 0, -1, 1, 1), -1);
    std::filesystem::create_directory(dir.Path() / "sub");
    dir.Write("sub/out.tmx", "previous");
    // The folder goes away between open and close (at the progress message
    // after the 11th entry): the write fails.
    struct VanishingDisplay : CmsgRecordingDisplay {
        int Show(const CmsgMessage& message) override {
            if (message.id == 40091) {
                std::filesystem::remove_all(folder);
            }
            return CmsgRecordingDisplay::Show(message);
        }
        std::filesystem::path folder;
    };
    VanishingDisplay vanishing;
    vanishing.folder = dir.Path() / "sub";
    CmsgApi vanishingMessages(vanishing);
    for (int i = 1; i < 12; ++i) {
        Add("a", "b");
    }
    CdataNIo io2(vanishingMessages);
    ASSERT_EQ(io2.Setup(store.get(), nullptr, nullptr, 3), 0);
    io2.SetTmLibrary(&library);
    EXPECT_EQ(io2.ExportTm(dir.File("sub/out.tmx").c_str(), 0, -1, 1, 1), -2004);
    ASSERT_FALSE(vanishing.Messages().empty());
    EXPECT_EQ(vanishing.Messages().back().id, 40230u);
}

}  // namespace
