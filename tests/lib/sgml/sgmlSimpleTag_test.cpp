#include "lib/sgml/sgmlSimpleTag.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Only "<name>" and "</name>" whole before the end are simple; anything
// more (blanks, attributes, a name group, a null end tag, an empty tag) or
// a tag the end cuts is left to the scanner's rules.
TEST(SgmlSimpleTag, OnlyANameAloneWholeBeforeTheEnd) {
    struct Case {
        std::string text;
        bool simple;
        bool end;
        std::string name;
    };
    const Case cases[] = {
        {"<p>text", true, false, "p"},
        {"</p>", true, true, "p"},
        {"<Head1.x-y>", true, false, "Head1.x-y"},
        {"<p >", false, false, ""},
        {"<p\n>", false, false, ""},
        {"<p class=x>", false, false, ""},
        {"<p/", false, false, ""},
        {"<(p)q>", false, false, ""},
        {"<1p>", false, false, ""},
        {"<>", false, false, ""},
        {"</>", false, false, ""},
        {"<!-- -->", false, false, ""},
        {"<p", false, false, ""},
        {"</p", false, false, ""},
        {"<", false, false, ""},
    };
    for (const Case& c : cases) {
        sgmltag::SimpleTag tag;
        const char* text = c.text.data();
        ASSERT_EQ(sgmltag::ReadSimpleTag(text, text + c.text.size(), &tag), c.simple) << c.text;
        if (c.simple) {
            EXPECT_EQ(tag.end, c.end) << c.text;
            EXPECT_EQ(tag.name, c.name) << c.text;
            EXPECT_EQ(tag.length, c.name.size() + (c.end ? 3 : 2)) << c.text;
        }
    }
}

}  // namespace
