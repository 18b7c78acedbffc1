#include "lib/sgml/sgmlDataRun.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A run ends at a byte that begins markup, a record end or a reference, or
// before a lead byte without its trail byte; a trail byte may be "]". Runs
// of ASCII go block by block, the rest character by character, and both
// meet anywhere.
TEST(SgmlDataRun, EndsWhereTheTextRuleEnds) {
    struct Case {
        std::string text;
        size_t run;
    };
    const std::string a15(15, 'a');
    const Case cases[] = {
        {"", 0},
        {"<p>", 0},
        {"abc<", 3},
        {"abc&x", 3},
        {"a/b", 1},
        {"a]]>", 1},
        {"ab\r\n", 2},
        {"ab\x1b$B", 2},
        {std::string("a\0b", 3), 3},
        {"\x81]x<", 3},
        {"\x81\x81\x81<", 2},
        {"a\x81", 1},
        {"\x9f\x40\xe0\x7e\xfc\xfc\xfd\xa0\x80\x7f", 10},
        {"\x81\x7f", 0},
        {a15 + "\x82\xa0<", 17},
        {a15 + "a<", 16},
        {a15 + a15 + "a]", 31},
        {a15 + a15 + "aa" + "\x88\x9f" + a15 + "\x88\n", 49},
    };
    for (const Case& c : cases) {
        const char* text = c.text.data();
        EXPECT_EQ(static_cast<size_t>(sgmldata::RunEnd(text, text + c.text.size()) - text), c.run)
            << c.text;
    }
}

}  // namespace
