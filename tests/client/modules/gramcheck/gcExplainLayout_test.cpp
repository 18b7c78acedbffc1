/*
 * Checks how GcLayoutExplanation cuts Shift-JIS text into lines no longer than a width counted in
 * bytes. The tests cover breaks at blanks, the marks that may not begin or end a Japanese line,
 * and columns set by tabs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/modules/gramcheck/gcExplainLayout.h"
#include "platform/codePage.h"
#include "platform/sjisChar.h"

namespace gclayout {

TEST(ExplainLayout, EnglishBreaksAtBlanksAndLinesEndAtLineBreaks) {
    // "one two three" takes 13 bytes, so with width 12 the line ends after "two" and the blank is
    // dropped. \\x01 ends a line as \\r\\n does; the literal is split after it because the "e" of
    // "eight" would be read as another hex digit.
    const auto lines = GcLayoutExplanation(
        "one two three four five six\r\nseven\x01"
        "eight",
        12);
    EXPECT_EQ(lines,
              (std::vector<std::string>{"one two", "three four", "five six", "seven", "eight"}));
}

TEST(ExplainLayout, JapaneseNeverStartsALineWithAClosingMarkNorEndsOneWithAnOpening) {
    // Width 10 would cut between "。" and "」", and before "「".
    for (const char* utf8 :
         {"あいう「えお」。かきくけこさしすせそ", "あいうえ「おか」きくけこさしすせそ"}) {
        const std::string text = plat::Sjis(utf8);
        const auto lines = GcLayoutExplanation(text, 10);
        std::string joined;
        for (const std::string& line : lines) {
            ASSERT_LE(line.size(), 10u);
            EXPECT_NE(line.rfind(plat::Sjis("」"), 0), 0u) << utf8;
            EXPECT_NE(line.rfind(plat::Sjis("。"), 0), 0u) << utf8;
            EXPECT_FALSE(line.size() >= 2 && line.substr(line.size() - 2) == plat::Sjis("「"));
            joined += line;
        }
        // Joined again, the lines give back the text, so moving a mark to another line loses no
        // bytes.
        EXPECT_EQ(joined, text);
    }
}

TEST(ExplainLayout, TableRowsLineUpTheirColumns) {
    // A column is as wide as its longest cell plus two blanks: "aaa" puts the second column at 5,
    // and "bb" puts the third at 9.
    const auto lines = GcLayoutExplanation("a\tbb\tc\r\naaa\tb\tc", 40);
    EXPECT_EQ(lines, (std::vector<std::string>{"a    bb  c", "aaa  b   c"}));
}

}  // namespace gclayout
