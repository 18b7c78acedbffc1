/*
 * Tests the word and semantic tables that are read from text files in one folder per direction. A
 * line has to give a headword, a translation and a third field, or it is dropped. A table is read
 * once and kept, even when its file was missing, so a file written later is seen only by a new
 * tables object. Semantic lookups work both ways between code and name and fall back to a built-in
 * row. Installing a tables object also supplies engine values to the managers.
 */
#include "client/modules/defword/defwordTables.h"

#include <gtest/gtest.h>

#include "client/modules/defword/defwordAssignor.h"
#include "client/modules/defword/defwordMgr.h"
#include "components/mtbridge/mtBridgeScriptedEngine.h"
#include "platform/codePage.h"
#include "support/tempDir.h"

namespace {

using plat::Sjis;

struct TableFolders {
    testsupport::TempDir ej;
    testsupport::TempDir je;
    TableFolders() {
        std::filesystem::create_directory(ej.Path() / "data");
        std::filesystem::create_directory(je.Path() / "data");
    }
    // Each call makes an object that has read nothing yet, which is how a test can see files
    // written since the last call.
    CdefwordTables Tables() const { return CdefwordTables({ej.Folder(), je.Folder()}); }
};

TEST(DefwordTableLine, SplitsThreeFieldsByTheirTabs) {
    struct Case {
        std::string line;
        bool taken;
        std::string third;
    };
    const Case cases[] = {
        {"word\ttrans\tcode", true, "code"},
        {"word\ttrans\tcode\t", false, ""},               // a TAB after three fields
        {"word\ttrans\tcode\tmore", true, "code\tmore"},  // a fourth column stays
        {"word\ttrans\t\tcode", true, "code"},            // TABs trimmed from the third
        {"\ttrans\tcode", false, ""},                     // empty headword
        {"word\t\tcode", false, ""},                      // empty translation
        {"word\ttrans", false, ""},
        {"word\ttrans\t", false, ""},
        {"no tabs", false, ""},
    };
    for (const Case& c : cases) {
        std::array<std::string, 3> fields;
        EXPECT_EQ(SplitDefwordTableLine(c.line, &fields), c.taken) << c.line;
        // The fields are compared only for a line that was taken; a refused line promises nothing
        // about them.
        if (c.taken) {
            EXPECT_EQ(fields[2], c.third) << c.line;
        }
    }
}

TEST(DefwordTables, ReadOncePerDirectionWithTheBuiltInSemanticRow) {
    TableFolders folders;
    // Four lines give two words: the line without TABs and the one with empty fields are dropped.
    // The mixed line ends and the missing one after the last line must not cost or change a word.
    folders.ej.Write(
        "data/defwd_ej.txt",
        "Tokyo\t" + Sjis("東京") + "\tPLC\r\nbad line\n\t\t\nOsaka\t" + Sjis("大阪") + "\tPLC");
    folders.ej.Write("data/defsem_ej.txt", "PLC\tn-pr,place\t" + Sjis("地名") + "\n");
    const CdefwordTables tables = folders.Tables();

    const auto& words = tables.WordTable(0);
    ASSERT_EQ(words.size(), 2u);
    EXPECT_EQ(words[1].headword, "Osaka");
    EXPECT_EQ(words[1].translation, Sjis("大阪"));
    EXPECT_TRUE(tables.WordTable(1).empty());  // no file: empty, and not looked for again
    folders.je.Write("data/defwd_je.txt", Sjis("東京") + "\tTokyo\tPLC\n");
    EXPECT_TRUE(tables.WordTable(1).empty());

    // One row comes from the file and one is built in. Direction 1 has no file, so the built-in
    // row is all it has.
    EXPECT_EQ(tables.SemanticTable(0).size(), 2u);
    EXPECT_EQ(tables.SemanticTable(1).size(), 1u);
    EXPECT_EQ(tables.GetSemanticName("", 0), Sjis("自動"));
    // An unknown code gets the built-in row's name, and an unknown name gets that row's empty
    // code. Callers therefore can't tell "unknown" from "automatic".
    EXPECT_EQ(tables.GetSemanticName("XYZ", 0), Sjis("自動"));
    EXPECT_EQ(tables.GetSemanticName("PLC", 0), Sjis("地名"));
    EXPECT_EQ(tables.GetSemanticCode(Sjis("自動"), 0), "");
    EXPECT_EQ(tables.GetSemanticCode("nothing", 0), "");
    EXPECT_EQ(tables.GetSemanticCode(Sjis("地名"), 0), "PLC");
    EXPECT_EQ(tables.GetSemanticEngineValue(0, "PLC"), "n-pr,place");
    // The tables of the two directions are separate: the row for PLC was written for direction 0
    // only.
    EXPECT_EQ(tables.GetSemanticEngineValue(1, "PLC"), "");
}

TEST(DefwordTables, WordTablesNeedBothDirections) {
    TableFolders folders;
    folders.ej.Write("data/defwd_ej.txt", "a\tb\tc\n");
    // One direction alone is not enough, though its table has a usable row.
    EXPECT_FALSE(folders.Tables().HasWordTables());
    folders.je.Write("data/defwd_je.txt", "a\tb\tc\n");
    EXPECT_TRUE(folders.Tables().HasWordTables());
}

TEST(DefwordTables, InstalledTablesGiveTheManagersTheirEngineValues) {
    TableFolders folders;
    folders.ej.Write("data/defsem_ej.txt", "PLC\tn-pr,place\t" + Sjis("地名") + "\n");
    const CdefwordTables tables = folders.Tables();
    // Hands over a pointer, so the tables must live until it is taken back.
    CdefwordAssignor::InstallTables(&tables);
    EXPECT_EQ(CdefwordAssignor::GetSemanticName("PLC", 0), Sjis("地名"));

    CmtBridgeScriptedEngine engine;
    CdefwordMgr mgr(nullptr, 0);
    mgr.SetInUse(1);
    mgr.GetList().AddCopy({"Kyoto", Sjis("京都"), "PLC"});
    EXPECT_EQ(mgr.SetToEngine(&engine), 1);
    // Taken back before the assertion below, which could leave the test early and keep a pointer
    // to tables that no longer exist.
    CdefwordAssignor::InstallTables(nullptr);
    const auto& requests = engine.GetRequests();
    ASSERT_EQ(requests.size(), 2u);
    // The first request clears the engine's words. The second carries the value from the file, its
    // comma changed to a TAB, which shows that the manager reached the installed tables without
    // being given them.
    EXPECT_EQ(requests[1].block.GetAttributeTexts(),
              (std::vector<std::string>{"Kyoto", "DEFINE", "n-pr\tplace", Sjis("京都")}));
}

}  // namespace
