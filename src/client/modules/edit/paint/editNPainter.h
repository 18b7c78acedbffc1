// The drawing side of one editor pane: its two fonts (0 Japanese, 1
// European) with their digit width, line height and vertical offsets, the
// colour lookup by the override rules of the character attributes, character
// and rectangle drawing, the mark-column glyphs, the caret with the input
// method's composition window, and the scroll bar. It draws on the surface
// its pane window hands out and measures through the window's font metrics.
#pragma once

#include <cstdint>

#include "platform/winTypes.h"

class CeditNColorTable;
class CeditNPaneHost;
namespace plat {
class DrawSurface;
}

class CeditNPainter {
  public:
    enum Glyph {
        kGlyphTransLock,
        kGlyphUserLock,
        kGlyphTitle,
        kGlyphBullet,
        kGlyphClaim,
        kGlyphPassive,
        kGlyphDoubleTriangle,
    };

    short Init(CeditNPaneHost* host, CeditNColorTable* table);
    // The line colour can tell 0xC0C0C0 from its neighbours on every
    // true-colour display, so the light line colour is always chosen.
    static int ChooseLineColour() { return 1; }
    // Recreates both fonts at weight 400 and measures them; -1 when a font
    // cannot be made (nothing is measured then). condenseLines takes half the
    // internal leading off the line height.
    short SetFonts(const LOGFONT& japanese, const LOGFONT& european, int condenseLines);

    // 1 when this call opened the drawing surface, 0 when one was open
    // already, -1 when none can be had. Callers end only what they began.
    int BeginPaint();
    void EndPaint();
    bool IsPainting() const { return surface_ != nullptr; }

    void SelectFont(int font) { font_ = font == 1 ? 1 : 0; }
    void SetBkMode(int mode) { transparent_ = mode == 1; }
    // mode 0 text and background colour, 1 text and mark colour, 2 mark
    // colour as text and background colour, 3 mark colours for both.
    void SetColors(int textIndex, int bkIndex, int mode);
    void FillRect(int x, int y, int width, int height, int index, int fromMarks);
    void FillCharBk(int x, int y, int width, int height, int index, int mode);
    void FillColour(int x, int y, int width, int height, uint32_t colour);
    void DrawLine(int x1, int y1, int x2, int y2, int pen);

    // Width of one character (1 or 2 bytes) in a font, measured once.
    int CharWidth(int font, const char* bytes, int length);
    // Width of the bytes in the selected font, character by character.
    int TextWidth(const char* text, int length);
    // Draws one character with the colours of (text, background, mode), bold
    // and underline kind 1 green, 2 red, 3 red under green; returns its width.
    int DrawChar(int x, int y, const char* bytes, int length, int textIndex, int bkIndex, int mode,
                 bool bold, int underline);

    // mode 0 hides the caret; 0x8000 recreates it even without the focus.
    void PlaceCaret(int x, int y, int mode);
    void RecreateCaret();
    void SetScrollInfo(int maximum, int position);

    // Glyphs of the mark column in a cell one digit wide and one line high.
    void DrawGlyph(Glyph glyph, int x, int y, bool inverted);
    void DrawNumberGlyph(int x, int y, int number, bool selected);
    void DrawBookmarkGlyph(int x, int y, uint32_t colour);

    int GetDigitWidth() const { return digitWidth_; }
    int GetLineHeight() const { return lineHeight_; }
    int GetFontOffset(int font) const { return offset_[font == 1 ? 1 : 0]; }
    CeditNColorTable* GetColorTable() const { return table_; }
    CeditNPaneHost* GetHost() const { return host_; }

  private:
    uint32_t PenColour(int pen) const;
    uint32_t BrushColour(int brush) const;

    CeditNPaneHost* host_ = nullptr;
    CeditNColorTable* table_ = nullptr;
    plat::DrawSurface* surface_ = nullptr;
    int font_ = 0;
    bool transparent_ = false;
    uint32_t textColour_ = 0;
    uint32_t backColour_ = 0xFFFFFF;
    int digitWidth_ = 8;
    int lineHeight_ = 16;
    int ascent_[2] = {12, 12};
    int offset_[2] = {0, 0};
};

// Opens the painter's surface for a scope unless one is open already, and
// closes only what it opened.
class CeditNPaintScope {
  public:
    explicit CeditNPaintScope(CeditNPainter& painter)
        : painter_(painter), opened_(painter.BeginPaint() == 1) {}
    ~CeditNPaintScope() {
        if (opened_) {
            painter_.EndPaint();
        }
    }
    CeditNPaintScope(const CeditNPaintScope&) = delete;
    CeditNPaintScope& operator=(const CeditNPaintScope&) = delete;

  private:
    CeditNPainter& painter_;
    bool opened_;
};
