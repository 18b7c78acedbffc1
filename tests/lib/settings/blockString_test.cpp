/*
 * Pins the byte layout of a length-prefixed string entry and checks that writer and reader agree
 * on it. An entry is a four-byte length, low byte first, that counts the closing NUL, then the
 * text, then zeros up to a multiple of four. Writer and reader both return the address of the
 * entry's last four bytes, so a caller adds 4 to reach the next entry. The reader returns null for
 * an entry it refuses.
 */
#include "lib/settings/blockString.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using varnel::BlockStringSize;
using varnel::ReadBlockString;
using varnel::WriteBlockString;

TEST(BlockString, LayoutAndReturnedAddress) {
    struct Case {
        std::string text;
        std::vector<unsigned char> bytes;
    };
    // "ABC" takes 4 + 3 + 1 = 8 bytes and needs no padding; "ABCD" takes 9 and is padded to 12.
    const Case cases[] = {
        {"ABC", {4, 0, 0, 0, 'A', 'B', 'C', 0}},
        {"ABCD", {5, 0, 0, 0, 'A', 'B', 'C', 'D', 0, 0, 0, 0}},
        {"", {1, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        // The buffer starts dirty: the padding must come out zero.
        std::vector<unsigned char> block(16, 0xFF);
        ASSERT_EQ(BlockStringSize(c.text), c.bytes.size());
        unsigned char* last = WriteBlockString(block.data(), c.text);
        EXPECT_EQ(last + 4, block.data() + c.bytes.size()) << c.text;
        EXPECT_EQ(std::vector<unsigned char>(block.begin(), block.begin() + c.bytes.size()),
                  c.bytes)
            << c.text;
        std::string text = "stale";
        EXPECT_EQ(ReadBlockString(block.data(), text, block.size()), last) << c.text;
        EXPECT_EQ(text, c.text);
    }
}

TEST(BlockString, EntriesFollowEachOther) {
    std::vector<unsigned char> block(BlockStringSize("one") + BlockStringSize("three"));
    unsigned char* next = WriteBlockString(block.data(), "one") + 4;
    WriteBlockString(next, "three");
    std::string a, b;
    const unsigned char* after = ReadBlockString(block.data(), a, block.size());
    ASSERT_NE(after, nullptr);
    // The reader's limit counts from the address it is given: "one" uses 8 of the 20 bytes, so 12
    // are left for "three".
    size_t used = static_cast<size_t>(after + 4 - block.data());
    ASSERT_NE(ReadBlockString(after + 4, b, block.size() - used), nullptr);
    EXPECT_EQ(a, "one");
    EXPECT_EQ(b, "three");
}

TEST(BlockString, RefusesDamagedOrCutEntries) {
    std::vector<unsigned char> block(16, 0);
    WriteBlockString(block.data(), "ABCD");
    std::string text;
    EXPECT_EQ(ReadBlockString(block.data(), text, 11), nullptr);  // one byte short
    // Three bytes cannot even hold the length field.
    EXPECT_EQ(ReadBlockString(block.data(), text, 3), nullptr);

    block[0] = 6;  // n says 5 bytes of text, the text has 4
    EXPECT_EQ(ReadBlockString(block.data(), text, block.size()), nullptr);
    EXPECT_EQ(text, "");
    // A length of 0 leaves no room for the NUL, which is counted even for an empty text.
    block[0] = 0;
    EXPECT_EQ(ReadBlockString(block.data(), text, block.size()), nullptr);
    block[0] = 5;
    block[3] = 0x80;  // a length far beyond the block
    EXPECT_EQ(ReadBlockString(block.data(), text, block.size()), nullptr);
}

TEST(BlockString, TextEndsAtItsFirstNul) {
    std::vector<unsigned char> block(16, 0xFF);
    const std::string text("AB\0CD", 5);
    // Only "AB" counts: 4 + 2 + 1 = 7, padded to 8, although the string holds 5 characters.
    ASSERT_EQ(BlockStringSize(text), 8u);
    WriteBlockString(block.data(), text);
    std::string read;
    ASSERT_NE(ReadBlockString(block.data(), read, block.size()), nullptr);
    EXPECT_EQ(read, "AB");
}

}  // namespace
