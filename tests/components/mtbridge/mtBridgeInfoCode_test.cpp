/*
 * Checks that PutInfoCode and GetInfoCode agree on codes of different lengths, and that a code cut
 * short is refused.
 */
#include "components/mtbridge/mtBridgeInfoCode.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(InfoCode, EveryWrittenLengthReadsBack) {
    for (std::int32_t value : {-1, 0, 1, 0x7F, 0x80, 0x3FFF, 0x4000, 0xFFFF, 0x1FFFFF}) {
        // The byte in front shows that writing appends and that reading starts at pos, not at 0.
        std::string bytes = "x";
        mtbridge::PutInfoCode(bytes, value);
        size_t pos = 1;
        std::int32_t read = -2;
        ASSERT_TRUE(mtbridge::GetInfoCode(bytes, pos, read)) << value;
        EXPECT_EQ(read, value);
        EXPECT_EQ(pos, bytes.size()) << value;
    }
}

TEST(InfoCode, ReadsFourByteCodesAndRefusesCutCodes) {
    const std::string four("\xE1\x02\x03\x04", 4);
    size_t pos = 0;
    std::int32_t value = 0;
    ASSERT_TRUE(mtbridge::GetInfoCode(four, pos, value));
    // The low bits of 0xE1 give the top byte 0x01; the other three bytes follow, highest first.
    EXPECT_EQ(value, 0x01020304);
    EXPECT_EQ(pos, 4u);

    for (const std::string& cut : {std::string(), std::string("\x81"), std::string("\xC1\x02"),
                                   std::string("\xE1\x02\x03")}) {
        pos = 0;
        EXPECT_FALSE(mtbridge::GetInfoCode(cut, pos, value)) << cut.size();
    }
}

}  // namespace
