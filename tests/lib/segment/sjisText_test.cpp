/*
 * Pins down the byte-level rules of Shift-JIS text: byte classes, word delimiters, kinds of
 * Japanese character, checks of text blocks, CR LF counts and tag detection. The class and
 * delimiter tests run over all 256 byte values, the others over tables of short inputs. Much of it
 * turns on two-byte characters, whose second byte can look like ASCII, and on pairs cut by the end
 * of the input.
 */
#include <gtest/gtest.h>

#include <string>

#include "lib/segment/sjisBlock.h"
#include "lib/segment/sjisClass.h"
#include "lib/segment/tagMarkup.h"
#include "platform/codePage.h"

namespace {

using plat::Sjis;

TEST(SjisClass, ClassOfEveryByte) {
    // The branches cover the whole byte range, and what none of them claims must be printable. The
    // edges matter: 0xA0 counts as half-width kana, while 0x80 and 0xFD to 0xFF are control bytes.
    for (unsigned b = 0; b < 0x100; ++b) {
        auto c = static_cast<unsigned char>(b);
        uint16_t expected = kSjisClassPrintable;
        if ((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC)) {
            expected = kSjisClassLead;
        } else if (b >= 0xA0 && b <= 0xDF) {
            expected = kSjisClassHalfKana;
        } else if (b == 0x7F || b == 0x80 || b >= 0xFD || b <= 0x08 || (b >= 0x0E && b <= 0x19) ||
                   (b >= 0x1D && b <= 0x1F)) {
            expected = kSjisClassControl;
        } else if ((b >= 0x09 && b <= 0x0D) || b == 0x20) {
            expected = kSjisClassBlank;
        } else if (b == 0x1A || b == 0x1B) {
            expected = kSjisClassEofEsc;
        } else if (b == 0x1C) {
            expected = kSjisClassFs;
        }
        EXPECT_EQ(GetSjisCharClass(c), expected) << std::hex << b;
    }
    // A signed char counts by its low eight bits.
    EXPECT_TRUE(IsSjisLeadByte(static_cast<char>(-0x78)));
}

TEST(SjisClass, WordDelimiters) {
    const std::string delimiters = "\t\n\v\f\r !&()*+,-./:;<=>?\\";
    const std::string brackets = "[]{}";
    for (unsigned b = 0; b < 0x100; ++b) {
        auto c = static_cast<char>(b);
        bool plain = delimiters.find(c) != std::string::npos;
        bool bracket = brackets.find(c) != std::string::npos;
        // Square and curly brackets delimit words in modes 0 and 2 but not in mode 1; the other
        // delimiters hold in all three.
        EXPECT_EQ(IsWordDelimiter(c, 0), plain || bracket) << std::hex << b;
        EXPECT_EQ(IsWordDelimiter(c, 1), plain) << std::hex << b;
        EXPECT_EQ(IsWordDelimiter(c, 2), plain || bracket) << std::hex << b;
    }
}

TEST(SjisClass, JapaneseCharacterKinds) {
    struct Case {
        std::string ch;
        int16_t kind;
    };
    // Kind 1 is katakana with its long mark, 2 hiragana, 3 full-width letters, Greek and kanji,
    // and 0 punctuation and the full-width space. -1 is given for 0xED40, for the trail byte 0x7F,
    // which Shift-JIS does not allow, and for plain ASCII.
    const Case cases[] = {
        {Sjis("カ"), 1}, {Sjis("ヴ"), 1},  {Sjis("ー"), 1},  {Sjis("あ"), 2},
        {Sjis("ん"), 2}, {Sjis("Ａ"), 3},  {Sjis("α"), 3},   {Sjis("亜"), 3},
        {Sjis("腕"), 3}, {Sjis("弌"), 3},  {Sjis("熙"), 3},  {Sjis("、"), 0},
        {Sjis("　"), 0}, {"\xED\x40", -1}, {"\x81\x7F", -1}, {"AB", -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetJaCharKind(c.ch.c_str()), c.kind) << plat::Utf8FromSjis(c.ch);
    }
}

// The carry is 1 when the block ends in a lead byte or a CR, whose second half may open the next
// block. It follows the last byte even if the block is rejected, as the row with 0x7F and a final
// CR shows.
TEST(SjisBlock, ValidatesBlocksAndSetsCarry) {
    struct Case {
        std::string block;
        int16_t result;
        uint16_t carry;
    };
    const Case cases[] = {
        {Sjis("日本語") + "abc\t\x1A\x1B\x1C\xB1", 1, 0},
        {"abc\x88", 1, 1},
        {"abc\r", 1, 1},
        {"abc\r\n", 1, 0},
        {"\x88\x88", 1, 0},  // 0x88 trails a lead byte
        {"a\x7F"
         "b\r",
         0, 1},
        {"a\x7F", 0, 0},
        {"\x88\x20", 0, 0},
        {"a\x01", 0, 0},
        {"", 1, 0},
    };
    for (const Case& c : cases) {
        // 7 is no expected carry, so a call that leaves the global untouched fails the check.
        SjisBlockCarry = 7;
        EXPECT_EQ(IsSjisTextBlock(c.block.data(), c.block.size()), c.result) << c.block;
        EXPECT_EQ(SjisBlockCarry, c.carry) << c.block;
    }
}

TEST(SjisBlock, CountCrLf) {
    // The 15 bytes hold four CR LF pairs, but the last one follows the NUL, where counting stops,
    // so 3 is expected.
    const std::string text("a\r\nb\r\r\n\n\rc\r\n\0\r\n", 15);
    EXPECT_EQ(CountCrLf(text.data(), text.size()), 3u);
    EXPECT_EQ(CountCrLf(text.data(), 3), 1u);
    // The line feed of a pair must lie within the count.
    EXPECT_EQ(CountCrLf(text.data(), 2), 0u);
}

// The result is 1 for ordinary tags and 2 as soon as one starts with <$, wherever it stands among
// the others.
TEST(TagMarkup, DetectsTags) {
    struct Case {
        std::string text;
        int16_t result;
    };
    const Case cases[] = {
        {"", 0},
        {"a < b", 0},
        {"a > b", 0},
        {"> then <", 0},
        {"<p>text</p>", 1},
        {"<p>x<$tag>", 2},
        {"<$tag>x<p>", 2},
        // The byte after a lead byte is never counted.
        {"\x83<\x83>", 0},
        {"\x83<<p\x83>", 0},
        {std::string("<p\0>", 4), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DetectTagMarkup(c.text), c.result) << c.text;
    }
    // The closing bracket is byte 32768 in the first check and byte 32769 in the second, so only
    // the first is found.
    std::string longText = "<p" + std::string(32766, 'x') + ">";
    EXPECT_EQ(DetectTagMarkup(longText.substr(0, 32767) + ">"), 1);
    EXPECT_EQ(DetectTagMarkup(longText), 0);
}

}  // namespace
