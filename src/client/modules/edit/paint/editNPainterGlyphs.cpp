// The mark column's glyphs, drawn in navy on white (white on navy when the
// sentence is selected whole) in a cell one digit wide and one line high.
#include <string>

#include "client/modules/data/appParam/editNColorTable.h"
#include "client/modules/edit/paint/editNPainter.h"
#include "platform/drawSurface.h"

namespace {
constexpr int kNavy = 3;   // pen and brush
constexpr int kWhite = 4;  // brush
}  // namespace

void CeditNPainter::DrawGlyph(Glyph glyph, int x, int y, bool inverted) {
    if (surface_ == nullptr || table_ == nullptr) {
        return;
    }
    const int w = digitWidth_;
    const int h = lineHeight_;
    // Inversion swaps the same two brushes, so the shapes below need only ink and paper.
    const uint32_t ink = inverted ? BrushColour(kWhite) : BrushColour(kNavy);
    const uint32_t paper = inverted ? BrushColour(kNavy) : BrushColour(kWhite);
    switch (glyph) {
        case kGlyphTransLock:
        case kGlyphUserLock: {
            // All parts are fractions of the line height in integer arithmetic: with h 16 the body
            // runs from y + 6 to y + 14.
            const int top = y + h / 2 - h / 8;
            const int bottom = y + h - h / 8;
            surface_->DrawArc(x + 1, y + h / 8, w - 2, (h / 2 - h / 8) * 2, 0, 180, ink);
            surface_->DrawLine(x + 1, y + h / 2 - h / 8 + (h / 2 - h / 8) / 2 - 1, x + 1, top, ink);
            surface_->DrawLine(x + w - 2, y + h / 2 - h / 8 + (h / 2 - h / 8) / 2 - 1, x + w - 2,
                               top, ink);
            const bool filled = glyph == kGlyphTransLock;
            // The body follows the arc and the two side lines so that its fill covers their lower
            // ends; with h 16 those lines start at y + 8, inside the body.
            surface_->DrawRect(x, top, w, bottom - top, ink, filled ? ink : paper);
            if (filled) {
                // A filled body is all ink, so this upright line shows only in the paper colour.
                surface_->DrawLine(x + 3 * w / 4, bottom - 1, x + 3 * w / 4, bottom - h / 2 + 1,
                                   paper);
            }
            break;
        }
        case kGlyphTitle:
            surface_->DrawLine(x, y + h / 4, x + w, y + h / 4, ink);
            surface_->DrawLine(x + w / 2, y + h / 4, x + w / 2, y + 3 * h / 4, ink);
            break;
        case kGlyphBullet:
            // Taking the rounded margin off twice keeps the block centred: w 8 and h 16 give a 6
            // by 6 block at x + 1, y + 5.
            surface_->DrawRect(x + w / 8, y + h / 3, w - 2 * (w / 8), h - 2 * (h / 3), ink, ink);
            break;
        case kGlyphClaim:
            surface_->DrawArc(x + w / 4, y + h / 4, w / 2, h / 2, 90, 270, ink);
            break;
        case kGlyphPassive: {
            surface_->DrawLine(x + w - 1, y + h / 4, x + 1, y + 3 * h / 4, ink);
            // The head is a right triangle around the lower end of the line. With w 8 and h 16 the
            // line ends at (x + 1, y + 12) and the corners are (x, y + 12), (x + 4, y + 12) and
            // (x, y + 8).
            const plat::DrawPoint tip[3] = {
                {x, y + 3 * h / 4}, {x + w / 2, y + 3 * h / 4}, {x, y + 3 * h / 4 - w / 2}};
            surface_->FillPolygon(tip, 3, ink);
            break;
        }
        case kGlyphDoubleTriangle:
            for (int k = 0; k < 2; ++k) {
                // The second triangle starts one row below the base of the first: with h 16 they
                // span y + 2 to y + 6 and y + 7 to y + 11.
                const int top = y + h / 6 + k * (h / 3);
                const plat::DrawPoint t[3] = {
                    {x + w / 2, top}, {x + w - 1, top + h / 3 - 1}, {x + 1, top + h / 3 - 1}};
                surface_->FillPolygon(t, 3, ink);
            }
            break;
    }
}

void CeditNPainter::DrawNumberGlyph(int x, int y, int number, bool selected) {
    if (surface_ == nullptr || table_ == nullptr) {
        return;
    }
    const std::string digits = std::to_string(number);
    const uint32_t ink = selected ? table_->GetMarkColor(8) : table_->GetMarkColor(6);
    // The selected background is the one colour here that comes from the background table; the
    // other three are mark colours.
    const uint32_t paper = selected ? table_->GetBkColor(6) : table_->GetMarkColor(13);
    int cx = x;
    for (char d : digits) {
        surface_->DrawText(cx, y - offset_[1], &d, 1, 1, false, ink, paper, true, y, lineHeight_);
        // Each digit advances by its own width in the European font, so a number of several digits
        // needs more room than one digit cell.
        cx += CharWidth(1, &d, 1);
    }
}

void CeditNPainter::DrawBookmarkGlyph(int x, int y, uint32_t colour) {
    if (surface_ == nullptr || table_ == nullptr) {
        return;
    }
    const int w = digitWidth_;
    // The flag's height follows the digit width, not the line height. With w 10 and a line height
    // of 24 the pole runs from y + 9 to y + 23 and the cloth is 7 high.
    const int flagHeight = 7 * w / 5;
    const int top = y + 3 * lineHeight_ / 8;
    surface_->DrawLine(x + 1, top, x + 1, top + flagHeight, PenColour(9));
    surface_->DrawRect(x + 2, top, w - 2, flagHeight / 2, PenColour(7), colour);
    // This patch goes on top of the cloth and must follow it; with w 10 it is 3 wide and 4 high,
    // starting at x + 5, one row below the cloth's top.
    surface_->DrawRect(x + 3 + (w - 4) / 3, top + flagHeight / 8, (w - 4) / 3 + 1,
                       flagHeight / 4 + 1, PenColour(8), BrushColour(6));
    surface_->DrawLine(x, top + flagHeight, x + w, top + flagHeight, PenColour(9));
}
