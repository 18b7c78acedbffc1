// What colours, weights and underlines a painted character gets from the
// composed attribute layers, read back from the recording surface.
#include <gtest/gtest.h>

#include "client/modules/edit/editFixture.h"
#include "platform/codePage.h"

namespace {

constexpr int kRow1 = 4;  // top of the first visible row
constexpr uint32_t kStripeOdd = 0xEEEEE1;
constexpr uint32_t kStripeEven = 0xEEEEE2;

class AttrTest : public EditTest {
  protected:
    void SetUp() override {
        EditTest::SetUp();
        CeditNColorTable& t = store()->GetColorTable();
        t.SetMarkColor(14, kStripeOdd);
        t.SetMarkColor(15, kStripeEven);
    }
    // The first drawn glyph with these bytes after repainting everything.
    testsupport::RecordingDrawSurface::Text Drawn(const std::string& bytes) {
        host.surface.Clear();
        pane->PaintRows(1, 1, -1, 6);
        const auto* t = host.surface.FindText(bytes);
        EXPECT_NE(t, nullptr) << bytes;
        return t != nullptr ? *t : testsupport::RecordingDrawSurface::Text{};
    }
    bool UnderlinedAt(int x, int y, uint32_t colour) const {
        for (const auto& r : host.surface.rects) {
            if (r.x == x && r.y == y + 13 && r.colour == colour) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(AttrTest, StatusOriginAndSeparatorColours) {
    Add("S", "p", 0x0201);
    Add("S", "q", 0x0401);
    Add("S", "r", 0x0301);
    Show();
    struct Case {
        const char* glyph;
        uint32_t fg;
        uint32_t bg;
    };
    const Case cases[] = {
        {"S", 0x000000, kStripeOdd},   // plain text on the odd sentence's stripe
        {"p", 0x000080, kStripeOdd},   // memory match: mark colour 2
        {"q", 0x0000FF, kStripeEven},  // mark colour 4 on the even stripe
        {"r", 0x000000, kStripeOdd},   // 0x300 only recolours text colour 7
    };
    for (const Case& c : cases) {
        const auto t = Drawn(c.glyph);
        EXPECT_EQ(t.fg, c.fg) << c.glyph;
        EXPECT_EQ(t.bg, c.bg) << c.glyph;
        EXPECT_FALSE(t.bold) << c.glyph;
    }
}

TEST_F(AttrTest, SeparatorElementsAreGreyWhateverTheyHold) {
    Create(CeditNEditBase::kUpperPane | CeditNEditBase::kEnglishToJapanese | 1);  // elements
    Add("S", "p", 0x0201);
    Add("G", "g", 0x0008);
    Show();
    EXPECT_EQ(Drawn("G").fg, 0x808080u);
    EXPECT_EQ(Drawn("g").fg, 0x808080u);
}

TEST_F(AttrTest, NestedPhrasesGetOneBackgroundPerLevelUpToFour) {
    Add("abcdefghij", "x");
    Show();
    for (int level = 0; level < 5; ++level) {
        ASSERT_EQ(store()->AddPhraseAt(1, level, 9 - level, nstore::ListMode::kSentences, 2, 1), 0)
            << level;
    }
    const CeditNColorTable& t = store()->GetColorTable();
    EXPECT_EQ(Drawn("a").bg, t.GetBkColor(1));
    EXPECT_EQ(Drawn("b").bg, t.GetBkColor(2));
    EXPECT_EQ(Drawn("c").bg, t.GetBkColor(3));
    EXPECT_EQ(Drawn("d").bg, t.GetBkColor(4));
    EXPECT_EQ(Drawn("e").bg, t.GetBkColor(4));  // a fifth level keeps the fourth's
}

TEST_F(AttrTest, SelectionStatesAndRangeAnchor) {
    Add("abc", "xyz");
    Add("def", "uvw");
    Add("ghi", "rst");
    Show();
    const CeditNColorTable& t = store()->GetColorTable();
    display()->SetSelection(nstore::Position{1, 1, 0, nstore::Side::kSource},
                            nstore::Position{1, 2, 0, nstore::Side::kSource}, 1);
    EXPECT_EQ(Drawn("b").fg, t.GetTextColor(6));
    EXPECT_EQ(Drawn("b").bg, t.GetBkColor(7));
    EXPECT_EQ(Drawn("a").bg, kStripeOdd);

    // A multi-sentence selection colours whole sentences of its side,
    // including the unselected parts of its first sentence.
    display()->SetSelection(nstore::Position{1, 2, 0, nstore::Side::kSource},
                            nstore::Position{3, 1, 0, nstore::Side::kSource}, 1);
    EXPECT_EQ(Drawn("a").bg, t.GetBkColor(7));
    EXPECT_EQ(Drawn("e").bg, t.GetBkColor(7));
    EXPECT_EQ(Drawn("u").bg, kStripeEven);

    // The sentence a run works on shows inverted on both sides.
    display()->SelectSentenceRange(1, 3, 1);
    display()->SetRangeAnchor(2);
    EXPECT_EQ(Drawn("e").fg, t.GetTextColor(5));
    EXPECT_EQ(Drawn("v").bg, t.GetBkColor(6));
    EXPECT_EQ(Drawn("a").bg, kStripeOdd);
}

TEST_F(AttrTest, SecondPhraseSelectionIsBoldInMarkColourFive) {
    Add("abcdef", "xyz");
    Show();
    NPhraseSel sel;
    sel.srcCount = 1;
    sel.ranges[0][0] = 2;
    sel.ranges[0][1] = 2;
    display()->SetPhraseSelection(1, sel, 0, 1);
    const auto c = Drawn("c");
    EXPECT_TRUE(c.bold);
    EXPECT_EQ(c.fg, store()->GetColorTable().GetMarkColor(5));
    EXPECT_FALSE(Drawn("b").bold);
}

TEST_F(AttrTest, TerminologyUnderlinesOnlyTheCaretSentence) {
    Add("abc", "xyz");
    Add("abc", "xyz");
    Show();
    NTermEntry term;
    term.kind = 1;
    term.srcCount = 1;
    term.ranges[0][0] = 0;
    term.ranges[0][1] = 1;
    NTermEntry plain = term;
    plain.kind = 0;
    plain.ranges[0][0] = 1;
    display()->SetTermList({term, plain});
    Drawn("a");
    const int second = kRow1 + 2 * 16;               // sentence 1 takes rows 1 and 2
    EXPECT_TRUE(UnderlinedAt(20, kRow1, 0x00F000));  // kind 1: green
    EXPECT_TRUE(UnderlinedAt(28, kRow1, 0x0000FF));  // kind 0: red
    EXPECT_FALSE(UnderlinedAt(20, second, 0x00F000));

    // Moving the caret drops the list; the terminology command fills it
    // again for the new sentence.
    display()->SetCaret(nstore::Position{2, 0, 0, nstore::Side::kSource});
    EXPECT_TRUE(display()->GetTermList().empty());
    EXPECT_EQ(view.termUpdates, 1);
    display()->SetTermList({term});
    Drawn("a");
    EXPECT_FALSE(UnderlinedAt(20, kRow1, 0x00F000));
    EXPECT_TRUE(UnderlinedAt(20, second, 0x00F000));
}

TEST_F(AttrTest, GlyphsOfTheMarkColumn) {
    Create(CeditNEditBase::kUpperPane);  // Japanese to English
    Add(plat::Sjis("日本"), "x", 0, 2);
    Add(plat::Sjis("日本"), "x", 0x0002, 0);
    Add(plat::Sjis("日本"), "x", 0, 11);
    Show();
    // Option code 2 of a Japanese-to-English document shows the digit 1.
    const auto* one = host.surface.FindText("1");
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->y, kRow1);
    EXPECT_EQ(one->font, 1);
    bool lock = false;
    bool passive = false;
    for (const std::string& call : host.surface.calls) {
        lock = lock || call.rfind("arc 3 38", 0) == 0;  // the padlock's shackle on row 3
        passive = passive || call.rfind("polygon 3", 0) == 0;
    }
    EXPECT_TRUE(lock);
    EXPECT_TRUE(passive);
}

}  // namespace
