/*
 * Checks the parameter block that carries requests and results, above all where sizes do not
 * match. Result text is cut to the buffer size, info bytes are copied whole or not at all, and
 * phrase tables are cut to whole phrases. Hits with too many ranges are refused.
 */
#include "components/mtbridge/mtBridgeParam.h"

#include <gtest/gtest.h>

#include <array>

#include "platform/codePage.h"

namespace {

TEST(MtBridgeParam, ResultTextIsCutOnAWholeCharacterAndSaysSo) {
    const std::string text = "ab" + plat::Sjis("日本");  // 2 + 4 bytes
    struct Case {
        int bufferSize;
        std::string expected;
        bool truncated;
    };
    const Case cases[] = {
        {0, text, false},  // no size set: the whole text
        {7, text, false},  // text and NUL fit exactly
        {6, "ab" + plat::Sjis("日"), true},
        {5, "ab" + plat::Sjis("日"), true},
        {4, "ab", true},  // the double-byte character is never split
        {1, "", true},
    };
    for (const Case& c : cases) {
        CmtBridgeParam block;
        // The size includes the closing NUL. Size 6 leaves 5 bytes: "ab" and the first character
        // take 4, and the fifth would hold half of the second character, so it stays unused.
        block.SetTranslateBufferSize(c.bufferSize);
        block.SetTranslateResult(text, "", {});
        EXPECT_EQ(block.GetTranslateText(), c.expected) << c.bufferSize;
        EXPECT_EQ(block.IsTranslateTruncated(), c.truncated) << c.bufferSize;
    }
}

TEST(MtBridgeParam, ReadsIntoCallerBuffersNeverPastTheirCapacity) {
    CmtBridgeParam block;
    // A count, then three numbers for each phrase: here 2, then 5, 0, 3 and 5, 4, 6.
    const std::array<std::int16_t, 7> phrases = {2, 5, 0, 3, 5, 4, 6};
    block.SetTranslateResult("x", "abcdef", phrases);

    std::array<std::uint8_t, 6> fits{};
    EXPECT_EQ(block.GetTranslateInfo(fits), 6);
    std::array<std::uint8_t, 5> small{9, 9, 9, 9, 9};
    EXPECT_EQ(block.GetTranslateInfo(small), -1);
    EXPECT_EQ(small[0], 9);  // nothing written

    std::array<std::int16_t, 8> whole{};
    whole.fill(-7);
    EXPECT_EQ(block.GetTranslatePhraseTrs(whole), 2);
    EXPECT_EQ(whole[6], 6);
    EXPECT_EQ(whole[7], -7);
    std::array<std::int16_t, 6> cut{};
    cut.fill(-7);
    // Six places hold the count and one phrase, 1 + 3 = 4. The count is rewritten to 1 and the
    // places from index 4 stay untouched.
    EXPECT_EQ(block.GetTranslatePhraseTrs(cut), 1);  // whole phrases only
    EXPECT_EQ(cut[0], 1);
    EXPECT_EQ(cut[4], -7);
    // With no room even for the count the answer is -1, not 0 phrases.
    EXPECT_EQ(block.GetTranslatePhraseTrs(std::span<std::int16_t>()), -1);
}

TEST(MtBridgeParam, PhraseTablesAreReadOnlyAsFarAsTheyReach) {
    const std::array<std::int16_t, 4> claimsTwo = {2, 5, 0, 3};
    // Two phrases need 7 numbers and only 4 are there, so the count drops to 1. A negative count
    // or an empty table gives a lone 0.
    EXPECT_EQ(CopyPhraseTable(claimsTwo), (std::vector<std::int16_t>{1, 5, 0, 3}));
    const std::array<std::int16_t, 1> negative = {-3};
    EXPECT_EQ(CopyPhraseTable(negative), (std::vector<std::int16_t>{0}));
    EXPECT_EQ(CopyPhraseTable({}), (std::vector<std::int16_t>{0}));
}

}  // namespace

// A hit's block holds ten ranges: its source ranges and, with the flag, the
// translation range. An array with a hit that names more is refused whole.
TEST(MtBridgeParam, HitsWhoseRangesDoNotFitTheirBlockAreRefused) {
    auto hit = [](int count, int flag) {
        EG_EQUIV_DIC_T h;
        h.equiv.count = static_cast<std::int16_t>(count);
        h.equiv.flag = static_cast<std::int16_t>(flag);
        return h;
    };
    // The flag takes one of the ten ranges, so 9 with it fits and 10 with it does not. 32767 with
    // the flag would overflow a sum kept in 16 bits.
    const struct {
        int count;
        int flag;
        bool fits;
    } cases[] = {{1, 1, true},   {10, 0, true},  {9, 1, true},   {0, 0, true},
                 {10, 1, false}, {11, 0, false}, {-1, 0, false}, {32767, 1, false}};
    for (const auto& c : cases) {
        CmtBridgeParam block;
        ASSERT_TRUE(block.SetEquivArray({hit(1, 0)}));
        EXPECT_EQ(block.SetEquivArray({hit(2, 1), hit(c.count, c.flag)}), c.fits)
            << c.count << " " << c.flag;
        // A refusal also empties the array: the hit stored just before is gone.
        EXPECT_EQ(block.GetEquivArray().size(), c.fits ? 2U : 0U);
        // A hit that does not fit is not even equal to itself, so its ranges are not compared.
        EXPECT_EQ(SameSourcePlace(hit(c.count, c.flag).equiv, hit(c.count, c.flag).equiv), c.fits);
    }
}
