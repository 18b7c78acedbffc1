/*
 * Runs the input rules for defined words over a table of texts. Each row goes through its rule
 * three times: as a check alone, which must leave the text as it was, as a fix, which must give
 * the expected text, and as a check of that fixed text, which must then pass. Many rows turn on
 * Shift-JIS, where the second byte of a character can look like a lead byte or a backslash.
 */
#include "client/modules/defword/defwordInputRules.h"

#include <gtest/gtest.h>

#include "platform/codePage.h"

namespace {

using plat::Sjis;

struct RuleCase {
    const char* name;
    // All rules are called through this one signature, so a rule that takes a further argument
    // needs a wrapper.
    bool (*check)(std::string&, bool);
    std::string text;
    bool obeys;
    std::string fixed;
};

// This and the next three wrappers bind the direction, which sets the length limit, so that the
// length rules fit the table's function pointer.
bool TranslationEJ(std::string& t, bool fix) {
    return CheckTranslationLength(t, fix, true);
}
bool TranslationJE(std::string& t, bool fix) {
    return CheckTranslationLength(t, fix, false);
}
bool HeadwordEJ(std::string& t, bool fix) {
    return CheckHeadwordLength(t, fix, true);
}
bool HeadwordJE(std::string& t, bool fix) {
    return CheckHeadwordLength(t, fix, false);
}

std::string Repeat(const std::string& unit, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) {
        out += unit;
    }
    return out;
}

TEST(DefwordInputRules, CheckAndFix) {
    const std::string me = Sjis("メ");  // 83 81: its second byte is a lead-byte value
    const std::string so = Sjis("ソ");  // 83 5C: its second byte is a backslash
    // Limits are counted in bytes and cut at whole characters. 99 letters and メ make 101 bytes; a
    // cut at 100 would leave the lead byte 83 alone, so 99 remain. 101 times メ is 202 bytes and is
    // cut to 200. The row with line breaks passes its length, 7, because its text holds a NUL.
    const RuleCase cases[] = {
        {"kana: full width", CheckHalfWidthKana, Sjis("カナ"), true, Sjis("カナ")},
        {"kana: half width", CheckHalfWidthKana, "\xB6\xC5", false, Sjis("カナ")},
        {"brackets: none", CheckEscapedBrackets, "a[b]", true, "a[b]"},
        {"brackets: all five", CheckEscapedBrackets, "a\\|b\\[c\\]d\\{e\\}f", false, "abcdef"},
        {"brackets: trail-byte backslash", CheckEscapedBrackets, so + "[x", true, so + "[x"},
        {"space: none", CheckLeadingSpace, "word", true, "word"},
        {"space: blank, ideographic, blank", CheckLeadingSpace, " " + Sjis("　") + " word", false,
         "word"},
        {"space: ideographic", CheckLeadingSpace, Sjis("　　") + "word", false, "word"},
        {"translation EJ: 100 bytes", TranslationEJ, std::string(100, 'a'), true,
         std::string(100, 'a')},
        {"translation EJ: cut before a split character", TranslationEJ, std::string(99, 'a') + me,
         false, std::string(99, 'a')},
        {"translation JE: 200 bytes", TranslationJE, Repeat(me, 101), false, Repeat(me, 100)},
        {"headword EJ: 120 bytes", HeadwordEJ, std::string(120, 'a'), false, std::string(100, 'a')},
        {"headword JE: 60 characters", HeadwordJE, Repeat(me, 60), false, Repeat(me, 50)},
        {"headword JE: 50 characters", HeadwordJE, Repeat(me, 50), true, Repeat(me, 50)},
        {"line breaks", CheckLineBreaks, std::string("a\nb\rc\0d", 7), false, "abcd"},
        {"manual line breaks", CheckLineBreaks, "a\vb\fc", false, "abc"},
    };
    for (const RuleCase& c : cases) {
        std::string tested = c.text;
        EXPECT_EQ(c.check(tested, false), c.obeys) << c.name;
        EXPECT_EQ(tested, c.text) << c.name << ": a check alone changes nothing";
        // The fix starts from a fresh copy, so its result can't depend on the check before it.
        std::string fixed = c.text;
        EXPECT_EQ(c.check(fixed, true), c.obeys) << c.name;
        EXPECT_EQ(fixed, c.fixed) << c.name;
        EXPECT_TRUE(c.check(fixed, false)) << c.name << ": the fixed text obeys";
    }
}

}  // namespace
