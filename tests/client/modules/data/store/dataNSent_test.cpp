#include <gtest/gtest.h>

#include <string>

#include "client/modules/data/storeFixture.h"
#include "platform/codePage.h"

namespace {

using plat::Sjis;

// Visible bits of each byte as 'v' / '-'.
std::string VisibleMap(CdataNBase& store, int sentence, int side) {
    const char* text = store.GetText(sentence, nstore::SideOf(side), nstore::ListMode::kSentences);
    const uint16_t* a =
        store.GetAttrs(sentence, nstore::SideOf(side), nstore::ListMode::kSentences);
    std::string out;
    for (size_t i = 0; text[i] != '\0'; ++i) {
        out += (a[i] & nattr::kVisible) ? 'v' : '-';
    }
    return out;
}

TEST_F(StoreTest, RebuiltAttributesFollowTheVisibilityRules) {
    struct Case {
        std::string text;
        std::string map;
    } cases[] = {
        {"a  b", "vv-v"},         // second blank of a run is hidden
        {"  ab  ", "--vv--"},     // leading and trailing blanks are hidden
        {"ab-\ncd", "vvv-vv"},    // hyphenated line break joins the word
        {"ab -\ncd", "vvvv-vv"},  //
        {"a\x7f"
         "b",
         "v-v"},                     // control bytes are never visible
        {Sjis("日 本"), "vv-vv"},    // blank between double-byte characters
        {Sjis("日　本"), "vv--vv"},  // ideographic space
        {Sjis("a 日"), "vvvv"},      // blank after a single-byte character stays
    };
    for (const auto& c : cases) {
        Add(c.text);
    }
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(VisibleMap(*store, static_cast<int>(i) + 1, 0), cases[i].map) << i;
    }
    // Byte classes: lead 0x1, trail 0x2, terminator 0x5800.
    const uint16_t* a = store->GetAttrs(6, nstore::Side::kSource, nstore::ListMode::kSentences);
    EXPECT_EQ(a[0] & 0xF000, 0x1000);
    EXPECT_EQ(a[1] & 0xF000, 0x2000);
    EXPECT_EQ(a[2] & 0xF000, 0x4000);
    EXPECT_EQ(a[5], 0x5800);
}

TEST_F(StoreTest, StatusChangesOfEditing) {
    Add("source", "translation", 0x0101);
    Add("other", "", 0x0001);
    // Typing in a machine translation locks it and drops its origin.
    ASSERT_EQ(store->InsertChar({.sentence = 1, .side = nstore::Side::kTarget}, 'X', 0x0801,
                                nstore::ListMode::kSentences),
              0);
    EXPECT_EQ(store->GetStatus(1, nstore::ListMode::kSentences), 0x0003);
    EXPECT_EQ(Text(1, 1), "Xtranslation");
    // Editing the source clears the translated bit.
    ASSERT_EQ(store->InsertChar({.sentence = 2, .offset = 5, .side = nstore::Side::kSource}, '!',
                                0x0801, nstore::ListMode::kSentences),
              0);
    EXPECT_EQ(store->GetStatus(2, nstore::ListMode::kSentences), 0x0000);
    EXPECT_EQ(Text(2, 0), "other!");
    // A lock through SetStatus with notification also marks translated; it
    // survives commit and reload.
    ASSERT_EQ(store->SetStatus(2, 0x0002, nstore::ListMode::kSentences, 1), 0);
    ASSERT_EQ(store->CommitCurrent(), 0);
    ASSERT_EQ(store->LoadSent({.sentence = 2, .side = nstore::Side::kSource},
                              nstore::ListMode::kSentences),
              0);
    EXPECT_EQ(store->GetStatus(2, nstore::ListMode::kSentences), 0x0003);
    EXPECT_EQ(store->GetLockState(2, nstore::ListMode::kSentences), 1);
    // Deleting the whole translation unlocks it.
    ASSERT_EQ(store->DeleteChars({.sentence = 1, .side = nstore::Side::kTarget}, 100,
                                 nstore::ListMode::kSentences, 1),
              0);
    EXPECT_EQ(Text(1, 1), "");
    EXPECT_EQ(store->GetStatus(1, nstore::ListMode::kSentences) & 0x0002, 0);
}

TEST_F(StoreTest, SeparatorInWorkingCopyCountsAtOnce) {
    Add("a");
    Add("b");
    Add("c");
    ASSERT_EQ(store->SetStatus(2, 0x0008, nstore::ListMode::kSentences, 0), 0);
    EXPECT_EQ(store->GetSentCount(), 2);
    ASSERT_EQ(store->CommitCurrent(), 0);
    EXPECT_EQ(store->GetSentCount(), 2);
    EXPECT_EQ(store->GetElementCount(), 3);
    EXPECT_EQ(Text(2, 0), "c");
    int isSentence = -1;
    EXPECT_EQ(store->IndexToSentNo(2, &isSentence), 1);
    EXPECT_EQ(isSentence, 0);
}

TEST_F(StoreTest, InsertPositionsAndGrowth) {
    Add("abc");
    // One beyond the visible length inserts nothing and succeeds.
    EXPECT_EQ(store->InsertText({.sentence = 1, .offset = 4, .side = nstore::Side::kSource}, "zz",
                                2, nstore::ListMode::kSentences, 1),
              0);
    EXPECT_EQ(Text(1, 0), "abc");
    EXPECT_EQ(store->InsertText({.sentence = 1, .offset = 3, .side = nstore::Side::kSource}, "zz",
                                2, nstore::ListMode::kSentences, 1),
              0);
    EXPECT_EQ(Text(1, 0), "abczz");
    EXPECT_EQ(store->InsertText({.sentence = 1, .side = nstore::Side::kSource}, "  y", 3,
                                nstore::ListMode::kSentences, 1),
              0);
    EXPECT_EQ(Text(1, 0), "  yabczz");
    EXPECT_EQ(VisibleMap(*store, 1, 0), "--vvvvvv");
    // Out-of-range numbers change nothing.
    EXPECT_EQ(store->InsertChar({.sentence = 9, .side = nstore::Side::kSource}, 'q', 0x0801,
                                nstore::ListMode::kSentences),
              -1);
    EXPECT_EQ(store->InsertChar({.sentence = 1, .offset = -1, .side = nstore::Side::kSource}, 'q',
                                0x0801, nstore::ListMode::kSentences),
              -1);

    // A 6000-byte text grows the side's buffers to 6273 with capacity 6017.
    const std::string big(6000, 'x');
    ASSERT_EQ(
        store->SetText(1, nstore::Side::kTarget, big.c_str(), nstore::ListMode::kSentences, 1, 1),
        0);
    const CdataNSent::SideText& side = store->GetCurrent()->GetSide(nstore::Side::kTarget);
    EXPECT_EQ(side.capacity, 6017);
    EXPECT_EQ(side.text.size(), 6273u);
    EXPECT_EQ(side.attrs.size(), 6273u);
}

TEST_F(StoreTest, HalfWidthKanaIsNormalisedOnStore) {
    Add(std::string("\xB6\xDE") + "\r\nx");  // ガ, then a joined line in an English source
    EXPECT_EQ(Text(1, 0), Sjis("ガ") + " x");
}

TEST_F(StoreTest, TranslatableTextDropsEdgeBlanksAndRespectsCapacity) {
    Add("  Hello  world  ");
    char buf[64];
    EXPECT_EQ(store->GetTranslatableText(1, buf, sizeof buf, nstore::ListMode::kSentences), 11);
    EXPECT_STREQ(buf, "Hello world");
    char small[5];
    EXPECT_EQ(store->GetTranslatableText(1, small, sizeof small, nstore::ListMode::kSentences), -1);
}

TEST_F(StoreTest, JapaneseSourceHidesBlankBeforeDoubleByte) {
    Open(0);
    Add(Sjis("ABC 日本"));
    char buf[64];
    ASSERT_GT(store->GetTranslatableText(1, buf, sizeof buf, nstore::ListMode::kSentences), 0);
    EXPECT_EQ(std::string(buf), Sjis("ABC日本"));
}

}  // namespace
