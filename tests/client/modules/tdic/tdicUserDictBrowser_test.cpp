/*
 * Checks the user-dictionary browser against real dictionary files: which catalogue entries it
 * lists, and that edits reach a writable dictionary but are refused for a read-only one. The steps
 * share one browser and build on each other, so the entry counts and indexes depend on their
 * order.
 */
#include "client/modules/tdic/tdicUserDictBrowser.h"

#include <gtest/gtest.h>

#include "components/mtbridge/gloss/glossUserDict.h"
#include "support/tempDir.h"

namespace {

CmtBridgeDataDict Dict(const std::string& path, int kind) {
    CmtBridgeDataDict dict;
    dict.SetPathName(path);
    dict.SetKind(kind);
    return dict;
}

TEST(TdicUserDictBrowser, ListsUserDictionariesOnceAndChangesOnlyWritableOnes) {
    testsupport::TempDir dir;
    for (const char* name : {"mine.udc", "shared.jdc"}) {
        gloss::CglossUserDict dict;
        ASSERT_EQ(dict.Open(dir.File(name), true, 2, true), 0);
        ASSERT_EQ(dict.Put("word", "go", 1), 0);
    }
    CmtBridgeDataDictList catalogue;
    catalogue.Add(Dict(dir.File("mine"), kDictKindUserWrite));
    catalogue.Add(Dict(dir.File("shared"), kDictKindUser));
    catalogue.Add(Dict(dir.File("technical"), kDictKindOptional));
    DdataDocParamDictInfo setup;
    setup.m_pShared = &catalogue;
    setup.m_dictList.Add(Dict(dir.File("mine"), kDictKindUserWrite));

    CtdicUserDictBrowser browser(setup);
    // mine stands in both the catalogue and the document's own list, and technical is of the
    // optional kind, so four entries give two dictionaries.
    ASSERT_EQ(browser.Dictionaries().size(), 2u);
    ASSERT_EQ(browser.Open(0), 0);
    EXPECT_TRUE(browser.IsWritable());
    ASSERT_EQ(browser.Put("term", "yougo"), 0);
    ASSERT_EQ(browser.Entries().size(), 2u);
    // term was put in after word yet stands first, so an index must be taken from the current
    // list.
    EXPECT_EQ(browser.Entries()[0].source, "term");
    EXPECT_EQ(browser.Entries()[0].pos, 0);
    // A new equivalent of a word there keeps the word's part of speech.
    ASSERT_EQ(browser.Put("word", "iku"), 0);
    EXPECT_EQ(browser.Entries()[1].target, "iku");
    EXPECT_EQ(browser.Entries()[1].pos, 1);
    EXPECT_EQ(browser.Remove(1), 0);
    ASSERT_EQ(browser.Entries().size(), 1u);
    EXPECT_NE(browser.Put("", "x"), 0);

    // Kind 3 opens read-only, with the Japanese-to-English extension.
    ASSERT_EQ(browser.Open(1), 0);
    EXPECT_FALSE(browser.IsWritable());
    EXPECT_NE(browser.Put("new", "entry"), 0);
    EXPECT_EQ(browser.Entries().size(), 1u);
    EXPECT_NE(browser.Open(5), 0);

    // A second object reads the file afresh, which shows that the put and the removal reached the
    // disk.
    gloss::CglossUserDict reread;
    ASSERT_EQ(reread.Open(dir.File("mine.udc"), false, 2, false), 0);
    EXPECT_EQ(reread.GetEntries().size(), 1u);
    EXPECT_NE(reread.Lookup("term"), nullptr);
}

}  // namespace
