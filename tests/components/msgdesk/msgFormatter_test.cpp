/*
 * Drives CmsgFormatter::Format with printf-style texts and typed arguments and compares the
 * finished string. Because each argument carries its own type, a placeholder that does not suit it
 * is still answered from the argument's real value. The cases go from ordinary printf results to
 * mismatched, missing and oversized input, and then to Shift-JIS text, where widths and precisions
 * count bytes but a character stays whole.
 */
#include "components/msgdesk/msgFormatter.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "platform/codePage.h"

namespace {

// Takes the vector by value so that a braced list of mixed literals converts to CmsgArg at the
// call. No Unfilled mode is passed, so placeholders without an argument stay in the text as
// written.
std::string Format(std::string_view format, std::vector<CmsgArg> args) {
    return CmsgFormatter::Format(format, args);
}

TEST(MsgFormatter, FillsPlaceholdersAsPrintfDoes) {
    struct Case {
        const char* format;
        std::vector<CmsgArg> args;
        const char* expected;
    };
    const std::string name = "a.txt";
    // A star takes its number from the arguments just before the value: 4 and 7 give "   7", 3 and
    // "ab" give "ab ", 2 and "xyz" give "xy". A negative star width aligns left. For %p the 0x
    // prefix counts towards the width, so 0xff in 12 columns gets 8 blanks.
    const Case cases[] = {
        {"%s: %d lines", {name, 12}, "a.txt: 12 lines"},
        {"%5d|%-5d|%05d", {42, 42, 42}, "   42|42   |00042"},
        {"%u %x %X %o", {4000000000u, 255, 255, 8}, "4000000000 ff FF 10"},
        {"%c%c", {'o', 'k'}, "ok"},
        {"100%%", {}, "100%"},
        {"%ld %lu %lld", {-5L, 7UL, -9LL}, "-5 7 -9"},
        {"%.2f %g", {2.5, 0.125}, "2.50 0.125"},
        {"%*d|%-*s|%.*s", {4, 7, 3, "ab", 2, "xyz"}, "   7|ab |xy"},
        {"%*d", {-4, 7}, "7   "},
        {"ErrCode=%d", {-4021}, "ErrCode=-4021"},
        {"Init() %p|%12p|", {0x7f00ab12u, 0xffu}, "Init() 0x7f00ab12|        0xff|"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Format(c.format, c.args), c.expected) << c.format;
    }
}

// A short is widened to int as in a C call, so -1 prints eight f digits, and sixteen as long long.
// Under %d an unsigned 0xFFFFFFFF is read back as the signed value of the same 32 bits.
TEST(MsgFormatter, IntegersKeepTheirWidth) {
    EXPECT_EQ(Format("%x", {-1}), "ffffffff");
    EXPECT_EQ(Format("%x", {static_cast<short>(-1)}), "ffffffff");
    EXPECT_EQ(Format("%x", {-1LL}), "ffffffffffffffff");
    EXPECT_EQ(Format("%d", {0xFFFFFFFFu}), "-1");
    EXPECT_EQ(Format("%d", {LLONG_MIN}), "-9223372036854775808");
}

// Text that does not suit its arguments, or comes from outside, must never
// read past the arguments or write anywhere.
TEST(MsgFormatter, MismatchedOrMissingArgumentsAreHarmless) {
    struct Case {
        const char* format;
        std::vector<CmsgArg> args;
        const char* expected;
    };
    // %n uses up its argument and prints nothing, so the "x" after it still lands in %s. A double
    // beyond the 64-bit range is clamped to the largest value, and a text given to a number
    // placeholder is printed with the width kept.
    const Case cases[] = {
        {"%s and %d", {}, "%s and %d"},
        {"%s and %s", {"one"}, "one and %s"},
        {"%d", {"text"}, "text"},
        {"%5d|", {"ab"}, "   ab|"},
        {"%s", {-3}, "-3"},
        {"%s", {3u}, "3"},
        {"%s", {1.5}, "1.5"},
        {"%f", {2}, "2.000000"},
        {"%d", {1e300}, "9223372036854775807"},
        {"%n%s", {1, "x"}, "x"},
        {"%n", {}, "%n"},
        {"%w", {2}, "%w"},
        {"end %", {1}, "end %"},
        {"end %-08", {1}, "end %-08"},
        {"%s", {static_cast<const char*>(nullptr)}, "(null)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Format(c.format, c.args), c.expected) << c.format;
    }
}

TEST(MsgFormatter, UnfilledPlaceholdersCanBeDropped) {
    // One argument for two placeholders: the second %d vanishes while %% still becomes a percent
    // sign. %q is not a placeholder at all, so dropping leaves it alone.
    std::vector<CmsgArg> one{5};
    EXPECT_EQ(CmsgFormatter::Format("%d of %d%%", one, CmsgFormatter::Unfilled::Drop), "5 of %");
    EXPECT_EQ(CmsgFormatter::Format("%d %q", one, CmsgFormatter::Unfilled::Drop), "5 %q");
}

TEST(MsgFormatter, HugeWidthIsHeldToTheLimit) {
    // These digits overflow an int, so the limit has to hold while they are read. INT_MIN as a
    // star width has no positive int counterpart, yet it must end at the same limit.
    EXPECT_EQ(Format("%999999999999d", {1}).size(), size_t{CmsgFormatter::kMaxWidth});
    EXPECT_EQ(Format("%.999999999999d", {1}).size(), size_t{CmsgFormatter::kMaxWidth});
    EXPECT_EQ(Format("%*s", {INT_MIN, "x"}).size(), size_t{CmsgFormatter::kMaxWidth});
}

TEST(MsgFormatter, ShiftJisTextIsNeverCut) {
    const std::string text = plat::Sjis("日本語");  // 6 bytes
    // Three bytes would end inside the second character, so only the first one, 2 bytes, is kept.
    EXPECT_EQ(Format("%.3s", {text}), plat::Sjis("日"));
    EXPECT_EQ(Format("%.4s", {text}), plat::Sjis("日本"));
    EXPECT_EQ(Format("%c", {text}), plat::Sjis("日"));
    // A format with double-byte characters around placeholders.
    EXPECT_EQ(Format(plat::Sjis("「%s」は%d件"), {"ab", 3}), plat::Sjis("「ab」は3件"));
    // Widths count bytes, which keeps Shift-JIS columns aligned.
    EXPECT_EQ(Format("%-8s|", {text}), text + "  |");
}

TEST(MsgFormatter, LongResultsAreNotCut) {
    const std::string longText(100000, 'x');
    EXPECT_EQ(Format("[%s]", {longText}), "[" + longText + "]");
    // 1.0 with 1000 decimals takes 1002 characters, and the width pads it to 2000.
    EXPECT_EQ(Format("%2000.1000f", {1.0}).size(), 2000u);
}

}  // namespace
