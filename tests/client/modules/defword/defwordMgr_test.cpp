/*
 * Tests how the manager saves its defined words, reads them back and sends them to the translation
 * engine, and how the word list beneath it searches and copies. A save block is a magic text, one
 * byte for the in-use switch, and three fields per word, each ended by a line feed. Sending starts
 * with a request that clears the engine's words, followed by the complete words if the switch is
 * on. The source that turns semantic codes into engine values is set on the class, so it is shared
 * by the managers and has to be taken back after use.
 */
#include "client/modules/defword/defwordMgr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "components/mtbridge/mtBridgeScriptedEngine.h"

namespace {

// Knows just the code P. Its value for direction 0 has stray blanks around the commas and at both
// ends, to show what the manager does with them; other codes give an empty value.
class Semantics : public CdefwordSemanticSource {
  public:
    std::string GetSemanticEngineValue(int direction, std::string_view code) const override {
        if (code == "P") {
            return direction == 0 ? "  person, human ,x " : "je";
        }
        return {};
    }
};

CdataDefinedWordRecord word(std::string headword, std::string translation, std::string code) {
    return {std::move(headword), std::move(translation), std::move(code)};
}

TEST(DefwordMgr, SaveBlockHoldsMagicSwitchAndThreeFieldsPerWord) {
    CdefwordMgr mgr(nullptr, 0);
    std::string block = "prefix";
    size_t size = 0;
    mgr.CreateSaveBlock(block, size);
    EXPECT_EQ(size, 9u);
    // The block is appended to what the string already holds, while size counts the new part
    // alone: 8 bytes of magic and 1 for the switch make 9, and with "prefix" the string has 15.
    // The length is given because the last byte is a NUL.
    EXPECT_EQ(block, std::string("prefixDFWD0000\0", 15));

    mgr.SetInUse(1);
    mgr.GetList().AddCopy(word("Tokyo", "\x93\x8C\x8B\x9E", ""));
    mgr.GetList().AddCopy(word("x", "", "P"));
    block.clear();
    mgr.CreateSaveBlock(block, size);
    // An empty field still writes its line feed, so each word has exactly three. Without that,
    // reading back could not tell which field is missing.
    EXPECT_EQ(block, std::string("DFWD0000\1Tokyo\n\x93\x8C\x8B\x9E\n\nx\n\nP\n"));
    EXPECT_EQ(size, block.size());
}

TEST(DefwordMgr, EngineGetsTheClearRequestThenEachCompleteWord) {
    Semantics semantics;
    CdefwordMgr::SetSemanticSource(&semantics);
    CdefwordMgr mgr(nullptr, 0);
    mgr.GetList().AddCopy(word("alpha", "A", "P"));
    mgr.GetList().AddCopy(word("beta", "", "P"));  // no translation: saved, never sent
    mgr.GetList().AddCopy(word("gamma", "G", "none"));

    CmtBridgeScriptedEngine engine;
    ASSERT_EQ(mgr.SetToEngine(&engine), 1);
    ASSERT_EQ(engine.GetRequests().size(), 1u);  // switched off: only the clear request
    EXPECT_EQ(engine.GetRequests()[0].block.GetAttributeTexts(),
              (std::vector<std::string>{"", "-DEFINE", "", ""}));

    mgr.SetInUse(1);
    engine.ClearRequests();
    ASSERT_EQ(mgr.SetToEngine(&engine), 1);
    const auto& requests = engine.GetRequests();
    ASSERT_EQ(requests.size(), 3u);
    // The value's outer blanks are trimmed and its commas become TABs, but blanks next to a comma
    // stay: "  person, human ,x " turns into "person", " human " and "x".
    EXPECT_EQ(requests[1].block.GetAttributeTexts(),
              (std::vector<std::string>{"alpha", "DEFINE", "person\t human \tx", "A"}));
    // A code without a value does not hold the word back; it is sent with an empty third text.
    EXPECT_EQ(requests[2].block.GetAttributeTexts(),
              (std::vector<std::string>{"gamma", "DEFINE", "", "G"}));

    CmtBridgeScriptedEngine refusing;
    refusing.RefuseRequest(eRequestTypeSetTranSpec, -1, 1);
    EXPECT_EQ(mgr.SetToEngine(&refusing), 0);
    // Sending stops at the refused request: the clear request and one word are recorded, the
    // second complete word is not.
    EXPECT_EQ(refusing.GetRequests().size(), 2u);
    EXPECT_EQ(mgr.SetToEngine(nullptr), 0);
    // The source is a local object, so the class must drop its pointer before the test ends.
    CdefwordMgr::SetSemanticSource(nullptr);
}

TEST(DefwordMgr, SaveBlockReadsBackIntoAnotherManager) {
    CdefwordMgr saved(nullptr, 1);
    saved.SetInUse(1);
    saved.GetList().AddCopy(word("\x93\x8C\x8B\x9E", "Tokyo", "P"));
    // A word with three empty fields is kept as three line feeds and has to come back as a word,
    // or the count below would be 2.
    saved.GetList().AddCopy(word("", "", ""));
    saved.GetList().AddCopy(word("x y", "z", ""));
    std::string block;
    size_t size = 0;
    saved.CreateSaveBlock(block, size);

    CdefwordMgr restored(nullptr, 1);
    // Shows that reading replaces the list instead of adding to it.
    restored.GetList().AddCopy(word("old", "", ""));
    ASSERT_EQ(restored.ReadSaveBlock(block.data(), block.size()), 1);
    EXPECT_EQ(restored.GetInUse(), 1);
    ASSERT_EQ(restored.GetList().GetCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(*restored.GetList().GetRecordAt(i), *saved.GetList().GetRecordAt(i)) << i;
    }

    CdefwordMgr empty(nullptr, 0);
    std::string emptyBlock;
    empty.CreateSaveBlock(emptyBlock, size);
    // A block without words is valid too: it switches the words off and empties the list.
    ASSERT_EQ(restored.ReadSaveBlock(emptyBlock.data(), emptyBlock.size()), 1);
    EXPECT_EQ(restored.GetInUse(), 0);
    EXPECT_EQ(restored.GetList().GetCount(), 0);
}

TEST(DefwordMgr, DamagedSaveBlockChangesNothing) {
    const std::string good("DFWD0000\1a\nb\nc\n", 15);
    const std::vector<std::string> damaged = {
        "",
        "DFWD0000",                                // no in-use byte
        std::string("DFWD0001\1", 9),              // wrong magic
        std::string("DFWD0000\2", 9),              // in-use byte neither 0 nor 1
        good.substr(0, good.size() - 1),           // last field without its line feed
        std::string("DFWD0000\1a\nb\n", 13),       // a word with two fields
        std::string("DFWD0000\1a\0\nb\nc\n", 16),  // NUL inside a field
    };
    CdefwordMgr mgr(nullptr, 0);
    // Valid content is loaded first, so a damaged block that was applied in part would show in the
    // switch or in the list.
    ASSERT_EQ(mgr.ReadSaveBlock(good.data(), good.size()), 1);
    for (const std::string& block : damaged) {
        EXPECT_EQ(mgr.ReadSaveBlock(block.data(), block.size()), 0) << block.size();
        EXPECT_EQ(mgr.GetInUse(), 1);
        ASSERT_EQ(mgr.GetList().GetCount(), 1);
        EXPECT_EQ(*mgr.GetList().GetRecordAt(0), word("a", "b", "c"));
    }
    EXPECT_EQ(mgr.ReadSaveBlock(nullptr, 9), 0);
}

TEST(DefinedWordList, FindsCopiesAndIndexes) {
    CdataDefinedWordList list;
    list.AddCopy(word("a", "1", ""));
    list.AddCopy(word("b", "2", ""));
    list.AddCopy(word("a", "3", ""));
    // Of two equal headwords the first is found, and the comparison is case-sensitive.
    EXPECT_EQ(list.FindHeadword("a"), 0);
    EXPECT_EQ(list.FindHeadword("A"), -1);
    EXPECT_EQ(list.GetRecordAt(3), nullptr);
    EXPECT_EQ(list.GetRecordAt(-1), nullptr);
    // Source and target are the same list here. The copying has to end at the 3 records present at
    // the start, giving 6, although the list grows meanwhile.
    list.AppendCopies(list);
    EXPECT_EQ(list.GetCount(), 6);
    CdataDefinedWordList other;
    other.CopyFrom(list);
    EXPECT_EQ(other.GetRecordAt(5)->m_strTranslation, "3");
}

}  // namespace
