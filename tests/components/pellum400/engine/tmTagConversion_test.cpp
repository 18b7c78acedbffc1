/*
 * Table-driven checks of putting <v> marks round a selection and taking them out again. Each row's
 * UTF-8 text is converted to Shift-JIS before the call, and the result's changed flag, text and
 * selection are compared with the row, so offsets count Shift-JIS bytes.
 */
#include "components/pellum400/engine/tmTagConversion.h"

#include <gtest/gtest.h>

#include "platform/codePage.h"

namespace pellum {
namespace {

TEST(TmTagConversion, TagsTheSelectionIntoANewText) {
    struct Case {
        const char* text;  // UTF-8
        int start;
        int end;
        bool changed;
        const char* tagged;
        // The two marks add 3 + 4 bytes, so a tagged selection ending at 7 ends at 14; a refused
        // one keeps its end.
        int newEnd;
    } cases[] = {
        {"Press 3 keys.", 6, 7, true, "Press <v>3</v> keys.", 14},
        {"Press 3 keys.", 0, 13, true, "<v>Press 3 keys.</v>", 20},
        {"Press 3 keys.", 6, 6, false, "Press 3 keys.", 6},    // empty selection
        {"Press 3 keys.", 6, 14, false, "Press 3 keys.", 14},  // past the end
        {"Press 3 keys.", -1, 3, false, "Press 3 keys.", 3},
        {"a <v>b</v> c", 0, 12, false, "a <v>b</v> c", 12},  // holds a mark already
        // "ソ" (0x83 0x5C) is one character: the selection may not split it.
        {"ソ3", 1, 3, false, "ソ3", 3},
        {"ソ3", 2, 3, true, "ソ<v>3</v>", 10},
    };
    for (const Case& c : cases) {
        // The offsets hold only after this conversion: "ソ" takes three bytes in UTF-8 but two
        // here, so 2 to 3 selects the "3".
        std::string text = plat::Sjis(c.text);
        const std::string before = text;
        TmTagResult result = TmTagSelection(text, c.start, c.end);
        EXPECT_EQ(text, before);
        EXPECT_EQ(result.changed, c.changed) << c.text << " " << c.start;
        EXPECT_EQ(result.text, plat::Sjis(c.tagged)) << c.text << " " << c.start;
        // The opening mark goes in at the start, so the new selection takes in both marks; a
        // refused start, even -1, comes back as given.
        EXPECT_EQ(result.start, c.start);
        EXPECT_EQ(result.end, c.newEnd) << c.text << " " << c.start;
    }
}

TEST(TmTagConversion, UntagKeepsTheSelectionOnItsText) {
    struct Case {
        const char* text;
        int start;
        int end;
        bool changed;
        const char* untagged;
        // An edge inside a mark falls to where that mark stood: 7 becomes 6, and 12, within the
        // closing mark, becomes 7.
        int newStart;
        int newEnd;
    } cases[] = {
        {"Press <v>3</v> keys.", 6, 14, true, "Press 3 keys.", 6, 7},
        {"Press <v>3</v> keys.", 9, 10, true, "Press 3 keys.", 6, 7},
        {"Press <v>3</v> keys.", 7, 12, true, "Press 3 keys.", 6, 7},  // edges inside marks
        {"<v>a</v><v>b</v>", 0, 16, true, "ab", 0, 2},
        {"no marks", 0, 2, false, "no marks", 0, 2},
    };
    for (const Case& c : cases) {
        TmTagResult result = TmUntag(plat::Sjis(c.text), c.start, c.end);
        EXPECT_EQ(result.changed, c.changed) << c.text;
        EXPECT_EQ(result.text, plat::Sjis(c.untagged)) << c.text;
        EXPECT_EQ(result.start, c.newStart) << c.text;
        EXPECT_EQ(result.end, c.newEnd) << c.text;
    }
}

}  // namespace
}  // namespace pellum
