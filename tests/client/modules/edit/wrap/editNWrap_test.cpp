/*
 * Checks where the wrapper breaks a text into lines of a given pixel width. Compute takes the
 * bytes with one attribute word for each and returns the number of lines; GetLineEnd(k), counted
 * from 1, then gives the byte offset just past line k. Widths come from the fake host, 8 pixels a
 * byte unless a test widens a character, so the expected offsets can be worked out by hand.
 */
#include "client/modules/edit/wrap/editNWrap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/modules/data/appParam/editNColorTable.h"
#include "client/modules/edit/fakePaneHost.h"
#include "client/modules/edit/paint/editNPainter.h"
#include "platform/codePage.h"

namespace {

// Attribute words as the store builds them; a byte whose place in `hidden`
// holds 'h' is not visible.
std::vector<uint16_t> Words(const std::string& text, const std::string& hidden = "") {
    // One word more than the text has bytes; the last keeps 0x5800 and stands for the terminator.
    std::vector<uint16_t> w(text.size() + 1, 0x5800);
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // A lead byte needs a byte after it; without one it gets the single-byte word, and the
        // terminator's word is not overwritten.
        if (((c >= 0x81 && c <= 0x9F) || c >= 0xE0) && i + 1 < text.size()) {
            w[i] = 0x1801;
            w[i + 1] = 0x2801;
            // Skips the trail byte, whose value may lie in the lead range and would then be taken
            // for a new character.
            ++i;
        } else {
            w[i] = c == ' ' ? 0x4801 : 0x0801;
        }
    }
    // A mask shorter than the text leaves the rest visible, and a double-byte character needs an
    // 'h' for both its bytes.
    for (size_t i = 0; i < hidden.size() && i < text.size(); ++i) {
        if (hidden[i] == 'h') {
            w[i] &= ~0x0800;
        }
    }
    return w;
}

class WrapTest : public ::testing::Test {
  protected:
    // Each Init is handed the object set up before it, so the order is table, painter, wrapper.
    void SetUp() override {
        table.SetDefaults();
        ASSERT_EQ(painter.Init(&host, &table), 0);
        ASSERT_EQ(wrap.Init(&painter), 0);
    }
    std::vector<int> Ends(const std::string& text, int width, const std::string& hidden = "",
                          int japanese = 0) {
        const std::vector<uint16_t> w = Words(text, hidden);
        const int lines = wrap.Compute(japanese, width, text.c_str(), w.data());
        std::vector<int> ends;
        for (int k = 1; k <= lines; ++k) {
            ends.push_back(wrap.GetLineEnd(k));
        }
        return ends;
    }

    FakePaneHost host;
    CeditNColorTable table;
    CeditNPainter painter;
    CeditNWrap wrap;
};

TEST_F(WrapTest, BreaksWhereTheRulePutsThem) {
    const std::string kana = plat::Sjis("あいうえおかきくけこ");  // 10 x 16 px
    struct Case {
        const char* name;
        std::string text;
        int width;
        std::string hidden;
        std::vector<int> ends;
    };
    const std::vector<Case> cases = {
        {"empty", "", 80, "", {0}},
        {"fits", "abc def", 80, "", {7}},
        {"after the last delimiter that fits", "abc def ghi", 64, "", {8, 11}},
        {"hyphen and slash are delimiters", "ab-cd/efgh", 48, "", {6, 10}},
        {"overlong word is cut before the overflow", "abcdefghijkl", 40, "", {5, 10, 12}},
        {"japanese breaks between any two characters", kana, 50, "", {6, 12, 18, 20}},
        {"never splits a double-byte character", kana.substr(0, 4), 24, "", {2, 4}},
        {"script change is an opportunity", "abc" + kana.substr(0, 6), 32, "", {3, 7, 9}},
        {"invisible bytes take no room", "abcXXXXdef", 48, "___hhhh", {10}},
        {"invisible bytes never start a line", "abc XXdefg", 40, "____hh", {6, 10}},
        {"the ideographic space takes its room though hidden",
         plat::Sjis("あ　い"),
         40,
         "__hh",
         {4, 6}},
        {"delimiter stays at the end of its line", "abcd efgh", 40, "", {5, 9}},
        {"a full stop takes its character along", plat::Sjis("あいうえお。"), 80, "", {8, 12}},
        {"closing marks in a row go together", plat::Sjis("あいう」。"), 64, "", {4, 10}},
        {"a word goes with the stop after it", "ab cd" + plat::Sjis("。"), 48, "", {3, 7}},
        {"no earlier break: the stop starts the line", plat::Sjis("あ。"), 16, "", {2, 4}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Ends(c.text, c.width, c.hidden), c.ends) << c.name;
    }
}

TEST_F(WrapTest, OverflowingCharacterIsTestedAgainAfterABreak) {
    // After breaking at "a " the 56-pixel W still overflows behind "b": it
    // moves to a line of its own instead of running into the next column.
    host.metrics.wide['W'] = 56;
    // "a " ends at 2; "b" and W need 8 + 56 = 64 of 60 pixels, so "b" ends at 3 and W at 4.
    EXPECT_EQ(Ends("a bW", 60), (std::vector<int>{2, 3, 4}));
}

TEST_F(WrapTest, ColumnNarrowerThanTheFirstCharacterShowsNothing) {
    const std::string kana = plat::Sjis("あい");
    // The first kana needs 16 pixels of 10, so the result is a single line that ends at 0.
    EXPECT_EQ(Ends(kana, 10), std::vector<int>{0});
    EXPECT_EQ(wrap.GetLineCount(), 1);
    EXPECT_EQ(Ends("abc", 4), std::vector<int>{0});
    // A later character wider than the column stands alone on its line.
    EXPECT_EQ(Ends("a" + kana, 12), (std::vector<int>{1, 3, 5}));
}

TEST_F(WrapTest, LeadByteAtTheEndIsOneByteAndNothingIsReadPastIt) {
    std::string text = "ab";
    text += '\x82';
    // Written by hand because Words would give the lone lead byte a single-byte word instead of
    // 0x1801.
    std::vector<uint16_t> w = {0x0801, 0x0801, 0x1801, 0x5800};
    ASSERT_EQ(wrap.Compute(0, 80, text.c_str(), w.data()), 1);
    EXPECT_EQ(wrap.GetLineEnd(1), 3);
}

TEST_F(WrapTest, LineEndsOutsideTheTableAreZeroAndTheTableGrows) {
    std::string text;
    for (int i = 0; i < 300; ++i) {
        text += "ab ";
    }
    const std::vector<uint16_t> w = Words(text);
    // Each "ab " fills exactly 24 pixels, so line k ends at byte 3k.
    ASSERT_EQ(wrap.Compute(0, 24, text.c_str(), w.data()), 300);
    EXPECT_EQ(wrap.GetLineEnd(300), 900);
    EXPECT_EQ(wrap.GetLineEnd(301), 0);
    EXPECT_EQ(wrap.GetLineEnd(-1), 0);
    // A null text gives one line ending at 0, and the 3 left from the run before must not show
    // through.
    ASSERT_EQ(wrap.Compute(0, 24, nullptr, nullptr), 1);
    EXPECT_EQ(wrap.GetLineEnd(1), 0);
    CeditNWrap unbound;
    EXPECT_EQ(unbound.Init(nullptr), -1);
}

TEST_F(WrapTest, JapaneseSideMeasuresSingleBytesWithTheJapaneseFont) {
    // The fake measures by length only, so both sides break alike; what
    // matters is that every byte class is measured and none is skipped.
    host.metrics.measured = 0;
    Ends("a b", 80, "", 1);
    // All three bytes count, the space included.
    EXPECT_EQ(host.metrics.measured, 3);
}

}  // namespace
