// The SGML import: the catalogue, sentences and the elements between them,
// tag phrases, the error log, and the failures that leave the store as it
// was.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/data/io/dataNIo.h"
#include "ioFixture.h"
#include "lib/segment/segMgrBase.h"
#include "platform/codePage.h"
#include "platform/fileSystem.h"

namespace {

using plat::Sjis;
using Strings = std::vector<std::string>;

const std::string kData = std::string(TOLVANE_TEST_DATA) + "/sgmlimport/";

TEST(SgmlImportText, FixedTextIsTextWithoutLettersAndLosesBracketEscapes) {
    struct Case {
        std::string text;
        bool fixed;
        int result;
        std::string after;
    };
    const std::vector<Case> cases = {
        {"3.14 - 2024.", false, 1, "3.14 - 2024."},
        {"1\\[2\\]", false, 1, "12"},
        {"\\\\[x", true, 1, "\\\\[x"},
        {"\\n\\[", true, 1, "\\n"},
        {"a", false, 0, "a"},
        {"12 A", false, 0, "12 A"},
        {Sjis("１２"), false, 0, Sjis("１２")},
        // The trail byte of the character is a backslash, not an escape.
        {Sjis("表") + "[", true, 1, Sjis("表") + "["},
        {"\\" + Sjis("表"), true, 1, "\\" + Sjis("表")},
        {"", false, 1, ""},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        EXPECT_EQ(CdataNIo::IsFixedText(&text, c.fixed), c.result) << c.text;
        EXPECT_EQ(text, c.after) << c.text;
    }
}

TEST(SgmlImportText, ParserEscapesAreRemovedCharacterByCharacter) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"a\\|b\\_c", "abc"},
        {"\\|\\|\\_", ""},
        {"x\n\\}y", "x\ny"},
        {"x\\}y", "x\\}y"},
        {"\\B{bold", "bold"},
        {"\\\xB1{kana", "kana"},
        {"\\B", "\\B"},
        {"\\Bx", "\\Bx"},
        {"end\\", "end\\"},
        {Sjis("表") + "|" + Sjis("ソ") + "_", Sjis("表") + "|" + Sjis("ソ") + "_"},
        {Sjis("表") + "\\|", Sjis("表")},
    };
    for (const auto& [text, expected] : cases) {
        std::string stripped = text;
        CdataNIo::StripParserEscapes(&stripped);
        EXPECT_EQ(stripped, expected) << text;
    }
}

class SgmlImportTest : public IoTest {
  protected:
    int Import(const std::string& document, const std::string& catalogue, int parserMessages = 1) {
        io->SetImportKind(0x100);
        return io->ImportSgml(document.c_str(), catalogue.c_str(), parserMessages, 0);
    }

    // Every element as "status|option|source|translation"; each memo holds
    // the source.
    Strings Rows() {
        Strings rows;
        for (int i = 1; i <= store->GetElementCount(); ++i) {
            EXPECT_EQ(Or(store->GetMemo(i, nstore::ListMode::kElements)),
                      Or(store->GetText(i, nstore::Side::kSource, nstore::ListMode::kElements)))
                << i;
            rows.push_back(
                std::to_string(store->GetStatus(i, nstore::ListMode::kElements)) + "|" +
                std::to_string(store->GetOptionCode(i, nstore::ListMode::kElements)) + "|" +
                Or(store->GetText(i, nstore::Side::kSource, nstore::ListMode::kElements)) + "|" +
                Or(store->GetText(i, nstore::Side::kTarget, nstore::ListMode::kElements)));
        }
        return rows;
    }

    // The sources of all elements one after another.
    std::string Joined() {
        std::string joined;
        for (int i = 1; i <= store->GetElementCount(); ++i) {
            joined += Or(store->GetText(i, nstore::Side::kSource, nstore::ListMode::kElements));
        }
        return joined;
    }

    // "element: kind start end value value2" for every source phrase.
    Strings Phrases() {
        Strings phrases;
        for (int i = 1; i <= store->GetElementCount(); ++i) {
            const int16_t* table =
                store->GetPhrases(i, nstore::Side::kSource, nstore::ListMode::kElements);
            for (int k = 0; table != nullptr && k < table[0]; ++k) {
                const int16_t* item = table + 1 + 5 * k;
                phrases.push_back(std::to_string(i) + ": " + std::to_string(item[0]) + " " +
                                  std::to_string(item[1]) + " " + std::to_string(item[2]) + " " +
                                  std::to_string(item[3]) + " " + std::to_string(item[4]));
            }
        }
        return phrases;
    }

    // A store that holds one sentence before the import.
    void Fill() {
        ASSERT_EQ(store->InsertSent(0, "kept", "", 0, 0, nstore::ListMode::kElements, "kept", 1, 0),
                  0);
        before = Elements();
    }

    bool WorkFolderHolds(const std::string& name) const {
        return std::filesystem::exists(dir.Path() / name);
    }

    // Every message's text, one after another.
    std::string Told() const {
        std::string told;
        for (const CmsgMessage& message : display.Messages()) {
            told += message.text + "\n";
        }
        return told;
    }

    std::string Message(unsigned id) const {
        for (const CmsgMessage& m : display.Messages()) {
            if (m.id == id) {
                return m.text;
            }
        }
        return "";
    }

    Strings before;
};

TEST_F(SgmlImportTest, EnglishDocumentBecomesSentencesBetweenItsMarkup) {
    ASSERT_EQ(store->InsertSent(0, "", "", 0, 0, nstore::ListMode::kElements, nullptr, 1, 0), 0);
    EXPECT_EQ(Import(kData + "en/guide.html", kData + "en/guide.cat"), 7);
    const std::string sep = "9|0|";
    EXPECT_EQ(Rows(),
              (Strings{sep + "<!DOCTYPE HTML SYSTEM \"guide.dtd\">\n<html>\n<title>User "
                             "guide</title>\n<h1>|<!DOCTYPE HTML SYSTEM \"guide.dtd\">\n<html>\n"
                             "<title>User guide</title>\n<h1>",
                       "0|0|Getting started|", sep + "</h1>\n<p>|</h1>\n<p>",
                       // The segmenter reads this line of capitalised words as
                       // a title (option 1).
                       "0|1|Open the <em>File</em> menu.|", sep + " | ",
                       "0|0|Choose <a href=\"new.html\">New</a> to begin.|", sep + "\n<p>|\n<p>",
                       "3|0|2.0|2.0", sep + " | ", "3|0|- 2024.|- 2024.",
                       sep + "\n<pre>make install</pre>\n<p>|\n<pre>make install</pre>\n<p>",
                       "0|0|Red text &amp; more.|", "0|0|<br>Next line here.|",
                       sep + "\n</html>\n|\n</html>\n"}));
    // The elements hold the document with LF line ends and without the
    // removed FONT tags, byte for byte.
    EXPECT_EQ(Joined(),
              "<!DOCTYPE HTML SYSTEM \"guide.dtd\">\n<html>\n<title>User "
              "guide</title>\n<h1>Getting started</h1>\n<p>Open the <em>File</em> "
              "menu. Choose <a href=\"new.html\">New</a> to begin.\n<p>2.0 - "
              "2024.\n<pre>make install</pre>\n<p>Red text &amp; more.<br>Next line "
              "here.\n</html>\n");
    // <em> and <a> around text hide both tags; <br> alone hides nothing
    // after its name.
    EXPECT_EQ(Phrases(), (Strings{"4: 16 9 21 12 17", "6: 16 7 32 25 29", "13: 33 0 3 3 2"}));
    EXPECT_EQ(io->GetImportKind(), 0x100);
    EXPECT_EQ(io->GetExtension(), ".html");
    EXPECT_EQ(io->GetCataloguePath(), kData + "en/guide.cat");
    EXPECT_TRUE(Shown(40008));
    EXPECT_EQ(io->GetSgmlMessageCount(), 0);
    EXPECT_EQ(io->GetSgmlErrorLogPath(), dir.Folder() + "guide_00007_err.txt");
    EXPECT_FALSE(WorkFolderHolds("guide_00007_err.txt"));
    EXPECT_FALSE(WorkFolderHolds("#sgml00007.tmp"));
    EXPECT_FALSE(WorkFolderHolds("#ej00007.tmp"));
    EXPECT_FALSE(store->IsModified());
    EXPECT_EQ(pane.updateDepth, 0);

    // The store rebuilds a sentence's tag phrases through the object.
    ASSERT_EQ(store->RemoveTagPhrases(4, nstore::ListMode::kElements, 0, 0), 0);
    EXPECT_EQ(store->RebuildTagPhrases(4, nstore::ListMode::kElements), 0);
    EXPECT_EQ(Phrases(), (Strings{"4: 16 9 21 12 17", "6: 16 7 32 25 29", "13: 33 0 3 3 2"}));
    // Cleared, the object has no tag tables and builds none.
    io->Clear();
    ASSERT_EQ(store->RemoveTagPhrases(4, nstore::ListMode::kElements, 0, 0), 0);
    EXPECT_EQ(io->BuildTagPhrases(4, nstore::ListMode::kElements), 0);
    EXPECT_EQ(Phrases(), (Strings{"6: 16 7 32 25 29", "13: 33 0 3 3 2"}));
}

TEST_F(SgmlImportTest, JapaneseShiftJisDocumentBecomesSentences) {
    Open(0);
    io->SetImportKind(0x200);
    EXPECT_EQ(
        io->ImportSgml((kData + "ja/manual.sgm").c_str(), (kData + "ja/manual.cat").c_str(), 1, 0),
        4);
    const std::string sep = "9|0|";
    EXPECT_EQ(
        Rows(),
        (Strings{sep + "<!DOCTYPE manual SYSTEM \"manual.dtd\">\n<manual>\n<title>|"
                       "<!DOCTYPE manual SYSTEM \"manual.dtd\">\n<manual>\n<title>",
                 "0|0|" + Sjis("操作説明書") + "|", sep + "</title>\n<para>|</title>\n<para>",
                 "0|0|" + Sjis("画面に<term>表示</term>されたボタンを押します。") + "|",
                 "0|0|" + Sjis("次に「保存」を選びます。") + "|", sep + "\n<para>|\n<para>",
                 "0|0|" + Sjis("ソフトウェアの<term>設定</term>を確認してください。") + "|",
                 sep + "\n<code>ls -l</code>\n</manual>\n|\n<code>ls -l</code>\n</manual>\n"}));
    std::string file;
    ASSERT_EQ(plat::ReadWholeFile(kData + "ja/manual.sgm", &file), 0);
    std::string expected;
    for (char c : file) {
        if (c != '\r') {
            expected += c;
        }
    }
    EXPECT_EQ(Joined(), expected);
    EXPECT_EQ(Phrases(), (Strings{"4: 16 6 22 11 16", "7: 16 14 30 19 24"}));
    EXPECT_EQ(io->GetImportKind(), 0x200);
}

TEST_F(SgmlImportTest, ParserReportsCountErrorsBelowZeroAndWarningsAboveIt) {
    struct Step {
        int kind;
        int result;
        int count;
    };
    const std::vector<Step> steps = {{2, 0, 1},  {2, 0, 2},  {1, -1, -1}, {1, -2, -2},
                                     {2, 0, -2}, {3, 1, -2}, {0, -2, -2}};
    for (const Step& step : steps) {
        EXPECT_EQ(io->SgmlParseCallback(step.kind), step.result) << step.kind;
        EXPECT_EQ(io->GetSgmlMessageCount(), step.count) << step.kind;
    }
    // Warnings are told once, by the import's report.
    EXPECT_EQ(Ids(), (std::vector<unsigned>{}));
}

TEST_F(SgmlImportTest, CatalogueNamesTheFirstReadableTablesAndBuildsTagTables) {
    dir.Write("t.tbl", "<B></B>\n");
    dir.Write("i.tbl", "PRE\n");
    dir.Write("r.tbl", "FONT\n");
    dir.Write("docs.cat",
              "TRANSLATE gone.tbl\r\nTRANSLATE t.tbl\r\nTRANSLATE i.tbl\r\n"
              "IGNORE " +
                  dir.File("i.tbl") +
                  "\r\nREMOVE r.tbl\r\n"
                  "translate i.tbl\r\nDTD x.dtd\r\n");
    std::string translate = "old";
    std::string ignore = "old";
    std::string remove = "old";
    EXPECT_EQ(io->ReadCatalogue(dir.File("docs.cat").c_str(), &translate, &ignore, &remove), 1);
    EXPECT_EQ(Told(), "") << "a missing table that a later line replaces is no news";
    EXPECT_EQ(translate, dir.File("t.tbl"));
    EXPECT_EQ(ignore, dir.File("i.tbl"));
    EXPECT_EQ(remove, dir.File("r.tbl"));
    EXPECT_EQ(io->GetCataloguePath(), dir.File("docs.cat"));
    // The REMOVE output may be left out.
    EXPECT_EQ(io->ReadCatalogue(dir.File("docs.cat").c_str(), &translate, &ignore, nullptr), 1);

    // Only the first four characters of the extension count, in any case.
    for (const char* name : {"upper.CAT", "long.catalog"}) {
        dir.Write(name, "IGNORE i.tbl\n");
        EXPECT_EQ(io->ReadCatalogue(dir.File(name).c_str(), &translate, &ignore, &remove), 1);
        EXPECT_EQ(translate, "");
        EXPECT_EQ(ignore, dir.File("i.tbl"));
    }
    // Another file is the one DTD: recorded, nothing read from it.
    dir.Write("doc.dtd", "TRANSLATE t.tbl\n");
    EXPECT_EQ(io->ReadCatalogue(dir.File("doc.dtd").c_str(), &translate, &ignore, &remove), 0);
    EXPECT_EQ(translate + ignore + remove, "");
    EXPECT_EQ(io->GetCataloguePath(), dir.File("doc.dtd"));

    EXPECT_EQ(io->ReadCatalogue(nullptr, &translate, &ignore, &remove), -1);
    EXPECT_EQ(io->ReadCatalogue("x.cat", nullptr, &ignore, &remove), -1);
    EXPECT_EQ(io->ReadCatalogue("x.cat", &translate, nullptr, &remove), -1);
    EXPECT_EQ(io->ReadCatalogue("", &translate, &ignore, &remove), -2000);
    EXPECT_EQ(io->ReadCatalogue(dir.File("gone.cat").c_str(), &translate, &ignore, &remove), -2000);
    EXPECT_EQ(io->ReadCatalogue(dir.Folder().c_str(), &translate, &ignore, &remove), -2000);
    EXPECT_EQ(io->GetCataloguePath(), dir.File("doc.dtd"));
}

const char* kDtd =
    "<!ELEMENT doc - - (p)+>\n<!ELEMENT p - O (#PCDATA|b)*>\n"
    "<!ELEMENT b - - (#PCDATA)>\n";

TEST_F(SgmlImportTest, ACatalogueThatCannotBeReadLeavesTheStoreAsItWas) {
    Fill();
    dir.Write("doc.sgm", "<doc><p>Text.</doc>");
    EXPECT_EQ(Import(dir.File("doc.sgm"), dir.File("missing.cat")), -2000);
    EXPECT_EQ(Elements(), before);
    EXPECT_EQ(Ids(), (std::vector<unsigned>{40018}));
    EXPECT_NE(Message(40018).find("-2000"), std::string::npos);

    display.Clear();
    EXPECT_EQ(Import(dir.File("missing.sgm"), dir.File("missing.cat")), -2000);
    dir.Write("doc.cat", "DTD doc.dtd\n");
    display.Clear();
    EXPECT_EQ(Import(dir.File("missing.sgm"), dir.File("doc.cat")), -2000);
    EXPECT_EQ(Ids(), (std::vector<unsigned>{40001, 40018}));
    EXPECT_EQ(Elements(), before);
}

// A document or catalogue in a team's folder, made a sparse terabyte by
// someone else: it is not read, the message names it with its size, and
// the store stays as it was.
TEST_F(SgmlImportTest, ADocumentOrCatalogueLargerThanAnyIsRefusedWithItsSize) {
    Fill();
    dir.Write("doc.sgm", "<doc><p>Text.</doc>");
    dir.Write("doc.cat", "DTD doc.dtd\n");
    dir.Write("doc.dtd", kDtd);
    const std::string sparse = dir.WriteSparse("sparse", uint64_t{1} << 40);
    for (const auto& [document, catalogue] :
         {std::pair{sparse, dir.File("doc.cat")}, std::pair{dir.File("doc.sgm"), sparse}}) {
        display.Clear();
        EXPECT_EQ(Import(document, catalogue), -2000);
        EXPECT_EQ(Elements(), before);
        const std::string told = Told();
        EXPECT_NE(told.find(sparse + "\n" + Sjis("ファイルが大きすぎる")), std::string::npos)
            << told;
        EXPECT_NE(told.find("1,099,511,627,776"), std::string::npos) << told;
    }
}

TEST_F(SgmlImportTest, AMissingDtdIsNamedAndTheDocumentStillImports) {
    dir.Write("doc.cat", "DTD gone.dtd\n");
    dir.Write("doc.sgm", "<doc><p>First sentence. Second one.</doc>");
    EXPECT_EQ(Import(dir.File("doc.sgm"), dir.File("doc.cat")), 2);
    EXPECT_NE(Message(40036).find(dir.File("gone.dtd")), std::string::npos);
    // Without declarations every tag is a structure warning.
    EXPECT_GT(io->GetSgmlMessageCount(), 0);
    EXPECT_TRUE(Shown(40085));
    // An undeclared element takes any content and its end tag may be left
    // out, so the end tag of the outer one ends both and stays markup.
    EXPECT_EQ(Rows(), (Strings{"9|0|<doc><p>|<doc><p>", "0|0|First sentence.|", "9|0| | ",
                               "0|0|Second one.|", "9|0|</doc>|</doc>"}));
    EXPECT_FALSE(WorkFolderHolds("doc_00007_err.txt"));
}

// A file the catalogue names that cannot serve is named: the catalogue
// itself when it cannot be read, a table no line names readably (the
// document is read without it), and a catalogue that names itself as a
// document type, which is refused rather than parsed as one.
TEST_F(SgmlImportTest, FilesOfTheCatalogueThatCannotServeAreNamed) {
    Fill();
    dir.Write("doc.sgm", "<doc><p>Text.</doc>");
    dir.Write("doc.dtd", kDtd);
    EXPECT_EQ(Import(dir.File("doc.sgm"), dir.File("gone.cat")), -2000);
    EXPECT_NE(Told().find(dir.File("gone.cat") + "\n" + Sjis("ファイルがありません")),
              std::string::npos)
        << Told();
    EXPECT_EQ(Elements(), before);

    for (const char* line : {"DTD self.cat\n", "DTD doc.dtd\nDTD ./self.cat\n"}) {
        SCOPED_TRACE(line);
        dir.Write("self.cat", line);
        display.Clear();
        EXPECT_EQ(Import(dir.File("doc.sgm"), dir.File("self.cat")), -2000);
        EXPECT_NE(Told().find(Sjis("カタログファイルが自分自身を DTD ファイルとして")),
                  std::string::npos)
            << Told();
        EXPECT_NE(Told().find(dir.File("self.cat")), std::string::npos);
        EXPECT_FALSE(Shown(40085)) << "the catalogue was parsed as a document type";
        EXPECT_EQ(Elements(), before);
    }

    dir.Write("t.tbl", "<B></B>\n");
    dir.Write("tables.cat",
              "TRANSLATE t.tbl\nIGNORE gone.tbl\nIGNORE gone2.tbl\nREMOVE r.tbl\nDTD doc.dtd\n");
    display.Clear();
    EXPECT_EQ(Import(dir.File("doc.sgm"), dir.File("tables.cat")), 1);
    std::vector<std::string> cautions;
    for (const CmsgMessage& m : display.Messages()) {
        if (m.style == kMsgStyleCaution) {
            cautions.push_back(m.text);
        }
    }
    ASSERT_EQ(cautions.size(), 2u) << Told();
    EXPECT_NE(cautions[0].find(dir.File("gone.tbl")), std::string::npos) << cautions[0];
    EXPECT_NE(cautions[1].find(dir.File("r.tbl")), std::string::npos) << cautions[1];
}

TEST_F(SgmlImportTest, ParseErrorsAskWhetherToGoOn) {
    dir.Write("doc.dtd", kDtd);
    dir.Write("doc.cat", "DTD doc.dtd\n");
    // An attribute without its value is a syntax error.
    dir.Write("abcdefghij.sgm", "<doc><p x=>Broken start. Then text.</doc>");
    ASSERT_EQ(store->InsertSent(0, "", "", 0, 0, nstore::ListMode::kElements, nullptr, 1, 0), 0);
    display.ScriptAnswers({kMsgAnswerNo});
    EXPECT_EQ(Import(dir.File("abcdefghij.sgm"), dir.File("doc.cat")), 0);
    // Refused: the document holds one empty element.
    EXPECT_EQ(Elements(), (Strings{"0|||"}));
    EXPECT_LT(io->GetSgmlMessageCount(), 0);
    EXPECT_TRUE(Shown(40098));
    EXPECT_TRUE(Shown(40084));
    EXPECT_FALSE(Shown(40018));
    // The log keeps the errors, named by the first eight characters.
    const std::string log = "abcdefgh_00007_err.txt";
    EXPECT_EQ(io->GetSgmlErrorLogPath(), dir.File(log));
    EXPECT_NE(Message(40098).find(dir.File(log)), std::string::npos);
    ASSERT_TRUE(WorkFolderHolds(log));
    EXPECT_NE(dir.Read(log).find("error: "), std::string::npos);
    EXPECT_FALSE(WorkFolderHolds("#sgml00007.tmp"));

    // Going on imports what was parsed.
    display.ScriptAnswers({kMsgAnswerYes});
    EXPECT_GT(Import(dir.File("abcdefghij.sgm"), dir.File("doc.cat")), 0);
    EXPECT_EQ(Joined(), "<doc><p x=>Broken start. Then text.</doc>");
    EXPECT_TRUE(WorkFolderHolds(log));
    EXPECT_EQ(display.UnscriptedQuestions(), 0u);

    // Without the parser's reports the user sees its own message and the
    // import goes on; the log is kept while it holds errors.
    display.Clear();
    EXPECT_GT(Import(dir.File("abcdefghij.sgm"), dir.File("doc.cat"), 0), 0);
    EXPECT_FALSE(Shown(40098));
    EXPECT_EQ(io->GetSgmlMessageCount(), 0);
    EXPECT_TRUE(WorkFolderHolds(log));
}

TEST_F(SgmlImportTest, InvalidShiftJisIsAskedAboutOnce) {
    Fill();
    dir.Write("doc.dtd", kDtd);
    dir.Write("doc.cat", "DTD doc.dtd\n");
    dir.Write("doc.sgm", "<doc><p>Bad \x81\x20 byte.</doc>");
    display.ScriptAnswers({kMsgAnswerNo});
    EXPECT_EQ(Import(dir.File("doc.sgm"), dir.File("doc.cat")), -1);
    EXPECT_EQ(Elements(), before);
    EXPECT_EQ(Ids(), (std::vector<unsigned>{40086, 40018}));

    display.ScriptAnswers({kMsgAnswerYes});
    EXPECT_EQ(Import(dir.File("doc.sgm"), dir.File("doc.cat")), 1);
    // The lead byte without a trail byte is dropped by the normalisation.
    EXPECT_EQ(Joined(), "<doc><p>Bad   byte.</doc>kept");

    // With 8-bit conversion an English document is Western text.
    CdataAppParam settings;
    settings.File().eightBitConv = 1;
    io->SetAppParam(&settings);
    dir.Write("doc.sgm", "<doc><p>Caf\xE9 au lait.</doc>");
    display.Clear();
    EXPECT_EQ(Import(dir.File("doc.sgm"), dir.File("doc.cat")), 1);
    EXPECT_FALSE(Shown(40086));
    EXPECT_EQ(Or(store->GetText(2, nstore::Side::kSource, nstore::ListMode::kElements)),
              "Cafe au lait.");
}

TEST_F(SgmlImportTest, AtMostFifteenDtdsAreRead) {
    std::string catalogue;
    for (int i = 1; i <= 16; ++i) {
        std::string name = "d" + std::to_string(i) + ".dtd";
        dir.Write(name, i == 1 ? kDtd : "<!ENTITY e" + std::to_string(i) + " \"x\">\n");
        catalogue += "DTD " + name + "\n";
    }
    dir.Write("doc.cat", catalogue);
    dir.Write("doc.sgm", "<doc><p>One.</doc>");
    EXPECT_EQ(Import(dir.File("doc.sgm"), dir.File("doc.cat")), 1);
    EXPECT_NE(Message(40035).find(dir.File("d16.dtd")), std::string::npos);
    EXPECT_EQ(io->GetSgmlMessageCount(), 0);
}

TEST_F(SgmlImportTest, EntitiesTheDocumentNamesAreFoundBesideIt) {
    // The document lies outside the work folder, where its working copy is
    // parsed; its declarations come from a file it names.
    std::filesystem::create_directory(dir.Path() / "src");
    dir.Write("src/decls.ent", kDtd);
    dir.Write("src/doc.cat", "-- no DTD lines\n");
    dir.Write("src/doc.sgm",
              "<!DOCTYPE doc [<!ENTITY % decls SYSTEM \"decls.ent\"> %decls;]>"
              "<doc><p>The text <b>ends</b> here.</doc>");
    // The tags of <b>, in neither table, cut the text into three pieces.
    EXPECT_EQ(Import(dir.File("src/doc.sgm"), dir.File("src/doc.cat")), 3);
    // Declared: no structure warnings.
    EXPECT_EQ(io->GetSgmlMessageCount(), 0);
    EXPECT_FALSE(Shown(40085));
}

// Sentences longer than a block lose nothing, and are stored in the pieces
// the splitter bounds.
TEST_F(SgmlImportTest, PiecesLongerThanABlockAreCopiedWhole) {
    dir.Write("doc.dtd", kDtd);
    dir.Write("doc.cat", "DTD doc.dtd\n");
    std::string sentence;
    while (sentence.size() < 40000) {
        sentence += "word and more ";
    }
    sentence += "end.";
    std::string japanese;
    while (japanese.size() < 40000) {
        japanese += Sjis("表示されたソフトの");
    }
    japanese += Sjis("。");
    const std::string text = "<doc><p>" + sentence + "\n<p>" + japanese + "</doc>\n";
    dir.Write("doc.sgm", text);
    EXPECT_GT(Import(dir.File("doc.sgm"), dir.File("doc.cat")),
              2 * 40000 / CSegMgrBase::kSentenceMost);
    // (Compared as truth values: a failure would print 80 KB.)
    EXPECT_TRUE(Joined() == text);
    for (int i = 1; i <= store->GetElementCount(); ++i) {
        EXPECT_LE(Or(store->GetText(i, nstore::Side::kSource, nstore::ListMode::kElements)).size(),
                  static_cast<size_t>(CSegMgrBase::kSentenceMost));
    }
}

}  // namespace
