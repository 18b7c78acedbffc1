/*
 * Checks a painter against a recording window and the default colour table. SetUp binds the three,
 * and a paint then runs from BeginPaint through DrawChar or FillRect to EndPaint; a character
 * drawn after EndPaint leaves no trace. Fonts, caret and scroll range need no open paint, and
 * their effects are read from the host's fields. The surface keeps adding up what is drawn, so it
 * is cleared before a step that counts its output.
 */
#include "client/modules/edit/paint/editNPainter.h"

#include <gtest/gtest.h>

#include "client/modules/data/appParam/editNColorTable.h"
#include "client/modules/edit/fakePaneHost.h"

namespace {

class PainterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        table.SetDefaults();
        ASSERT_EQ(painter.Init(&host, &table), 0);
    }
    FakePaneHost host;
    CeditNColorTable table;
    CeditNPainter painter;
};

TEST_F(PainterTest, FontsAndLineHeight) {
    EXPECT_EQ(CeditNPainter().Init(nullptr, &table), -1);
    EXPECT_EQ(painter.GetDigitWidth(), 8);
    EXPECT_EQ(painter.GetLineHeight(), 16);
    LOGFONT jp;
    std::snprintf(jp.lfFaceName, LF_FACESIZE, "IPAGothic");
    jp.lfHeight = -14;
    host.metrics.leading = 4;
    // Half of the leading of 4 comes off the 16-pixel line, giving 14, and the same 2 becomes the
    // font offset; a last argument of 0 takes both back.
    ASSERT_EQ(painter.SetFonts(jp, LOGFONT{}, 1), 0);
    EXPECT_EQ(host.metrics.faces[0], "IPAGothic");
    EXPECT_EQ(painter.GetLineHeight(), 14);  // condensed by half the leading
    EXPECT_EQ(painter.GetFontOffset(0), 2);
    EXPECT_EQ(host.caretH, 14);
    EXPECT_EQ(host.caretX, -1000);
    ASSERT_EQ(painter.SetFonts(jp, LOGFONT{}, 0), 0);
    EXPECT_EQ(painter.GetLineHeight(), 16);
    EXPECT_EQ(painter.GetFontOffset(0), 0);
    host.metrics.failFonts = true;
    EXPECT_EQ(painter.SetFonts(jp, LOGFONT{}, 1), -1);
    EXPECT_EQ(painter.GetLineHeight(), 16);  // nothing measured
    // Every true-colour screen tells the line colour from its neighbours.
    EXPECT_EQ(CeditNPainter::ChooseLineColour(), 1);
    EXPECT_EQ(table.GetMarkColor(5), 0xC0C0C0u);
}

TEST_F(PainterTest, ColourModesAndUnderlines) {
    // 1 opens a paint, 0 means one is open already, and -1 that the window gave no surface.
    ASSERT_EQ(painter.BeginPaint(), 1);
    EXPECT_EQ(painter.BeginPaint(), 0);
    struct Case {
        int mode;
        uint32_t fg;
        uint32_t bg;
    };
    // Bit 0 of the mode takes the background from the mark colours, bit 1 the text, so mode 3
    // takes both.
    const Case cases[] = {
        {0, table.GetTextColor(3), table.GetBkColor(4)},
        {1, table.GetTextColor(3), table.GetMarkColor(4)},
        {2, table.GetMarkColor(3), table.GetBkColor(4)},
        {3, table.GetMarkColor(3), table.GetMarkColor(4)},
    };
    for (const Case& c : cases) {
        host.surface.Clear();
        painter.DrawChar(10, 20, "a", 1, 3, 4, c.mode, false, 0);
        ASSERT_EQ(host.surface.texts.size(), 1u);
        EXPECT_EQ(host.surface.texts[0].fg, c.fg) << c.mode;
        EXPECT_EQ(host.surface.texts[0].bg, c.bg) << c.mode;
    }
    host.surface.Clear();
    // Two bytes of 8 pixels advance 16.
    EXPECT_EQ(painter.DrawChar(10, 20, "ab", 2, 1, 0, 0, true, 3), 16);
    EXPECT_TRUE(host.surface.texts[0].bold);
    ASSERT_EQ(host.surface.rects.size(), 2u);  // red band, green upper half
    EXPECT_EQ(host.surface.rects[0].colour, 0x0000FFu);
    EXPECT_EQ(host.surface.rects[0].h, 4);
    EXPECT_EQ(host.surface.rects[0].y, 33);
    EXPECT_EQ(host.surface.rects[1].colour, 0x00F000u);
    EXPECT_EQ(host.surface.rects[1].h, 2);
    painter.FillRect(0, 0, 5, 5, 99, 0);  // out of range reads black
    EXPECT_EQ(host.surface.rects.back().colour, 0u);
    painter.EndPaint();
    host.surface.Clear();
    painter.DrawChar(10, 20, "a", 1, 3, 4, 0, false, 0);  // no surface: nothing drawn
    EXPECT_TRUE(host.surface.texts.empty());
    host.failDraw = true;
    EXPECT_EQ(painter.BeginPaint(), -1);
}

TEST_F(PainterTest, CaretOnlyWithTheFocus) {
    host.focus = false;
    painter.PlaceCaret(30, 40, 1);
    EXPECT_NE(host.caretX, 30);
    painter.PlaceCaret(30, 40, 0x8001);  // recreated and placed anyway
    EXPECT_EQ(host.caretX, 30);
    EXPECT_TRUE(host.caretShown);
    host.focus = true;
    painter.PlaceCaret(0, 0, 0);
    EXPECT_FALSE(host.caretShown);
    // The position -1 is not recorded by the window, so scrollPos still has its starting value.
    painter.SetScrollInfo(40, -1);
    EXPECT_EQ(host.scrollMax, 40);
    EXPECT_EQ(host.scrollPos, -1);
}

}  // namespace
