#include "lib/segment/sjisNormalize.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/codePage.h"

namespace {

using plat::Sjis;

std::string Normalize(const std::string& in, bool fold, bool western) {
    std::vector<char> out(in.size() * 7 + 1);
    size_t n = NormalizeSjisText(out.data(), in.data(), in.size(), fold, western);
    return std::string(out.data(), n);
}

std::string JoinLines(const std::string& in, bool join) {
    std::vector<char> out(in.size() * 2 + 1);
    size_t n = NormalizeSjisTextJoinLines(out.data(), in.data(), in.size(), join, false);
    return std::string(out.data(), n);
}

TEST(SjisNormalize, NormalModeTable) {
    struct Case {
        std::string in;
        bool fold;
        std::string expected;
    };
    const Case cases[] = {
        // Half-width katakana, with voiced and semi-voiced marks merged where they can be.
        {"\xCA\xDF", false, "\x83\x70"},
        {"\xB3\xDE", false, "\x83\x94"},
        {"\xB6\xDE\xBC\xDE\xC0\xDE", false, Sjis("ガジダ")},
        {"\xB1\xDE", false, "\x83\x41\x81\x4A"},
        {"\xDE", false, "\x81\x4A"},
        {"\xA1\xA2\xA3\xB0", false, Sjis("。「」ー")},
        // A mark after a full-width katakana in the input merges too.
        {Sjis("ハ") + "\xDF", false, Sjis("パ")},
        // Full-width quotes are folded only on request.
        {"\x81\x67x\x81\x68\x81\x65", true, "\"x\"'"},
        {"\x81\x67x\x81\x68", false, "\x81\x67x\x81\x68"},
        // Line ends.
        {"a\r\nb\rc\nd\ve\ff", false, "a\nb\nc\nd\ne\nf"},
        {"\r\r\n", false, "\n\n"},
        // Control bytes dropped, ESC and tab kept.
        {"a\x7F\x80\xFF\x01\x1A\x1C\x1B\t", false, "a\x1B\t"},
        // A lead byte needs a valid trail byte inside the input.
        {"\x88\x20x", false, " x"},
        {"ab\x88", false, "ab"},
        {Sjis("日本") + "\x88", false, Sjis("日本")},
        // Processing stops at a NUL.
        {std::string("ab\0cd", 5), false, "ab"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Normalize(c.in, c.fold, false), c.expected) << c.in;
    }
}

TEST(SjisNormalize, WesternModeTransliteratesHighBytes) {
    EXPECT_EQ(Normalize("caf\xE9 \xA7 \x80\x85", false, true), "cafe Section C...");
    EXPECT_EQ(Normalize("\x01x\x7F\r\n", false, true), "\x01x\x7F\n");
    EXPECT_EQ(Normalize("\xD8\xF8\xDF\xFF\x89", false, true), "PHIphiBY0/00");
}

TEST(SjisNormalize, JoinLinesTurnsCrLfIntoBlankOrNothing) {
    EXPECT_EQ(JoinLines("a\r\nb\rc\nd", true), "a b\nc\nd");
    EXPECT_EQ(JoinLines("a\r\nb\rc\nd", false), "ab\nc\nd");
    // The join flag switches quote folding too.
    EXPECT_EQ(JoinLines("\x81\x67q\x81\x68", true), "\"q\"");
    EXPECT_EQ(JoinLines("\x81\x67q\x81\x68", false), "\x81\x67q\x81\x68");
}

TEST(SjisNormalize, NormalizeStringReportsChange) {
    std::string same = Sjis("日本語 text");
    EXPECT_EQ(NormalizeSjisString(same), 0);
    EXPECT_EQ(same, Sjis("日本語 text"));

    std::string kana = "\xCA\xDF\x81\x67";
    EXPECT_EQ(NormalizeSjisString(kana), 1);
    EXPECT_EQ(kana, "\x83\x70\"");

    std::string dropped = "\x7F\x01";
    EXPECT_EQ(NormalizeSjisString(dropped), 1);
    EXPECT_EQ(dropped, "");

    std::string empty;
    EXPECT_EQ(NormalizeSjisString(empty), 0);
}

TEST(SjisNormalize, FoldFullWidthQuote) {
    char out = 'x';
    EXPECT_EQ(FoldFullWidthQuote(0x8166, &out), 1);
    EXPECT_EQ(out, '\'');
    EXPECT_EQ(FoldFullWidthQuote(0x8168, &out), 1);
    EXPECT_EQ(out, '"');
    out = 'x';
    EXPECT_EQ(FoldFullWidthQuote(0x8169, &out), 0);
    EXPECT_EQ(out, 'x');
    EXPECT_EQ(FoldFullWidthQuote(0x8167, nullptr), 0);
}

// The half-width to full-width table agrees with Unicode's compatibility
// mapping (as Python applies it) for every kana that has a full-width form.
TEST(SjisNormalize, HalfWidthTableAgreesWithNfkc) {
    FILE* pipe = popen(
        "python3 -c \"import unicodedata\n"
        "for b in range(0xA1, 0xDE):\n"
        "  f = unicodedata.normalize('NFKC', bytes([b]).decode('cp932')).encode('cp932')\n"
        "  print('%x %x' % (b, f[0] << 8 | f[1]))\n\"",
        "r");
    ASSERT_NE(pipe, nullptr);
    unsigned byte = 0;
    unsigned code = 0;
    int checked = 0;
    while (std::fscanf(pipe, "%x %x", &byte, &code) == 2) {
        uint16_t previous = 0;
        EXPECT_EQ(HalfKanaToFullKana(previous, static_cast<unsigned char>(byte)), code)
            << std::hex << byte;
        ++checked;
    }
    pclose(pipe);
    EXPECT_EQ(checked, 0xDE - 0xA1);
}

TEST(SjisNormalize, HalfKanaToFullKanaLeavesOtherBytesAndUnmergeableMarks) {
    uint16_t previous = 0x8341;  // ア takes no mark
    EXPECT_EQ(HalfKanaToFullKana(previous, 0xDE), 0x814A);
    EXPECT_EQ(previous, 0x8341);
    previous = 0x834A;  // カ takes no semi-voiced mark
    EXPECT_EQ(HalfKanaToFullKana(previous, 0xDF), 0x814B);
    EXPECT_EQ(HalfKanaToFullKana(previous, 'A'), 'A');
}

}  // namespace
