/*
 * Checks td_get_data_je, which unpacks codes of one to four bytes into 16-bit entries and puts the
 * texts right behind them in the same table. Fixed input covers each code length and the refusals,
 * then random input covers the bounds.
 */
#include "client/modules/tool/tdDataJe.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

TEST(TdDataJe, DecodesEveryCodeLength) {
    // header, count 5, codes: 0x12, -1, 0x1234 (2 bytes), 3-byte, 4-byte, texts.
    const unsigned char data[] = {0x00, 0x00, 0x05, 0x12, 0xFF, 0x92, 0x34, 0xC1, 0x02, 0x03,
                                  0xE0, 0x01, 0x02, 0x03, 'a',  0x00, 'b',  'c',  0x00};
    int16_t table[32] = {};
    ASSERT_EQ(td_get_data_je(data, sizeof data, table, sizeof table), 0);
    EXPECT_EQ(table[0], 0x12);
    EXPECT_EQ(table[1], -1);
    EXPECT_EQ(table[2], 0x1234);
    EXPECT_EQ(static_cast<uint16_t>(table[3]),
              0x0203);  // (0x0102 & 0x3FFF) << 8 | 0x03, low 16 bits
    EXPECT_EQ(static_cast<uint16_t>(table[4]), 0x0203);
    // Five codes fill entries 0 to 4, so the texts start at entry 5; "a" and its zero take two
    // bytes, which puts "bc" at offset 2.
    const char* texts = reinterpret_cast<const char*>(table + 5);
    EXPECT_STREQ(texts, "a");
    EXPECT_STREQ(texts + 2, "bc");
}

TEST(TdDataJe, RefusesBadInput) {
    int16_t table[4] = {};
    const unsigned char truncated[] = {0, 0, 3, 1, 2};
    const unsigned char noText[] = {0, 0, 1, 1, 'a'};
    // Complete input, but nine codes need 18 bytes and the table has 8.
    const unsigned char tooMany[] = {0, 0, 9, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0};
    const unsigned char negative[] = {0, 0, 0xFF, 0, 0};
    EXPECT_EQ(td_get_data_je(nullptr, 4, table, sizeof table), -1);
    EXPECT_EQ(td_get_data_je(truncated, sizeof truncated, nullptr, 8), -1);
    EXPECT_EQ(td_get_data_je(truncated, sizeof truncated, table, sizeof table), -1);
    EXPECT_EQ(td_get_data_je(noText, sizeof noText, table, sizeof table), -1);
    EXPECT_EQ(td_get_data_je(tooMany, sizeof tooMany, table, sizeof table), -1);
    EXPECT_EQ(td_get_data_je(negative, sizeof negative, table, sizeof table), -1);
}

// Random data never reads or writes outside the given sizes (run under the
// sanitizers).
TEST(TdDataJe, RandomDataStaysInBounds) {
    // The fixed seed gives the same rounds in each run, so a failure can be repeated.
    std::mt19937 rng(5);
    for (int round = 0; round < 20000; ++round) {
        std::vector<unsigned char> data(rng() % 64);
        for (auto& b : data) {
            // Extra zeros end texts more often, so more rounds get past the check for a missing
            // terminator.
            b = static_cast<unsigned char>(rng() % 4 == 0 ? 0 : rng());
        }
        std::vector<int16_t> table(1 + rng() % 40);
        const int rc =
            td_get_data_je(data.data(), data.size(), table.data(), table.size() * sizeof(int16_t));
        ASSERT_TRUE(rc == 0 || rc == -1);
    }
}

}  // namespace
