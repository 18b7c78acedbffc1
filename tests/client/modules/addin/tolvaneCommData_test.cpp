/*
 * Pins the byte layout of the add-in record and the rules of its text field. The first test writes
 * a record out to bytes, checks fixed offsets and reads it back. The others stay on the struct,
 * where the text setter and the code setter share the same text bytes and textLength, so each call
 * replaces what the previous one left.
 */
#include "lib/addinChannel/tolvaneCommData.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

namespace {

using Bytes = std::array<std::uint8_t, kTolvaneCommDataSize>;

std::uint32_t U32At(const Bytes& bytes, std::size_t offset) {
    return static_cast<std::uint32_t>(bytes[offset]) | (bytes[offset + 1] << 8) |
           (bytes[offset + 2] << 16) | (static_cast<std::uint32_t>(bytes[offset + 3]) << 24);
}

TEST(TolvaneCommDataTest, FieldsLieAtTheirOffsetsLittleEndianWithReservedZero) {
    TolvaneCommData record;
    record.direction = 1;
    record.targetWindow = 0x01020304;
    record.command = kCommTranslation;
    ASSERT_TRUE(SetCommText(&record, "abc"));
    Bytes bytes;
    // A nonzero fill makes the later zero checks mean something: the reserved bytes and the tail
    // are zero only if the writer sets them.
    bytes.fill(0xEE);
    WriteTolvaneCommData(record, bytes);

    EXPECT_EQ(U32At(bytes, 0), 1u);
    EXPECT_EQ(bytes[4], 0x04);
    EXPECT_EQ(bytes[7], 0x01);
    EXPECT_EQ(U32At(bytes, 8), 3u);
    for (std::size_t i = 12; i < 72; ++i) {
        ASSERT_EQ(bytes[i], 0) << "reserved byte " << i;
    }
    EXPECT_EQ(U32At(bytes, 72), 3u);
    EXPECT_EQ(std::string(bytes.begin() + 76, bytes.begin() + 79), "abc");
    EXPECT_EQ(bytes[79], 0);
    EXPECT_EQ(bytes[kTolvaneCommDataSize - 1], 0);

    const TolvaneCommData back = ReadTolvaneCommData(bytes);
    EXPECT_EQ(back.direction, 1);
    EXPECT_EQ(back.targetWindow, 0x01020304);
    EXPECT_EQ(back.command, kCommTranslation);
    EXPECT_EQ(back.textLength, 3);
    EXPECT_EQ(CommText(back), "abc");
}

TEST(TolvaneCommDataTest, ATextFillsTheFieldAtMostAndKeepsItsRealLength) {
    TolvaneCommData record;
    const std::string full(kTolvaneCommTextSize, 'x');
    ASSERT_TRUE(SetCommText(&record, full));
    EXPECT_EQ(record.textLength, 4096);
    // No terminating zero fits: the text still ends with the field.
    EXPECT_EQ(CommText(record), full);

    // One byte over the field, 4097, is refused whole, and the earlier text and length stay as
    // they were.
    EXPECT_FALSE(SetCommText(&record, full + "y"));
    EXPECT_EQ(record.textLength, 4096);
    EXPECT_EQ(CommText(record), full);

    ASSERT_TRUE(SetCommText(&record, std::string("ab\0cd", 5)));
    EXPECT_EQ(CommText(record), "ab");
}

TEST(TolvaneCommDataTest, ACodeIsTheFirstThirtyTwoBitsWithLengthOne) {
    TolvaneCommData record;
    SetCommText(&record, "leftover text");
    // As little-endian bytes 0x104 is 04 01 00 00. Byte 4 held the "o" of "leftover", so its zero
    // shows that old text is cleared beyond the code.
    SetCommCode(&record, 0x00000104);
    EXPECT_EQ(record.textLength, 1);
    EXPECT_EQ(record.text[0], 0x04);
    EXPECT_EQ(record.text[1], 0x01);
    EXPECT_EQ(record.text[4], 0);
    EXPECT_EQ(CommCode(record), 0x104);
}

}  // namespace
