// The drawing surface on a wxWidgets device context. Characters drawn one
// after the other on a line in one font and colour are gathered into one
// text run, so a row costs a few text calls instead of one per character.
// The toolkit lays a run out narrower than the sum of the characters'
// whole-pixel widths the callers place them by; a run that follows another
// on the line starts where that one's text ended, so a coloured word keeps
// the one blank before it.
#pragma once

#include <wx/dc.h>

#include <string>

#include "platform/drawSurface.h"

namespace plat {

class WxFontMetrics;

class WxDrawSurface : public DrawSurface {
  public:
    WxDrawSurface(wxDC& dc, WxFontMetrics& metrics) : dc_(dc), metrics_(metrics) {}
    ~WxDrawSurface() override;
    WxDrawSurface(const WxDrawSurface&) = delete;
    WxDrawSurface& operator=(const WxDrawSurface&) = delete;

    void FillRect(int x, int y, int width, int height, uint32_t colour) override;
    void DrawLine(int x1, int y1, int x2, int y2, uint32_t colour) override;
    void DrawRect(int x, int y, int width, int height, uint32_t pen, int64_t fill) override;
    void FillPolygon(const DrawPoint* points, int count, uint32_t colour) override;
    void DrawArc(int x, int y, int width, int height, int startDegrees, int endDegrees,
                 uint32_t colour) override;
    void DrawText(int x, int y, const char* sjis, int length, int font, bool bold,
                  uint32_t textColour, uint32_t backColour, bool opaque, int cellTop,
                  int cellHeight) override;
    // Draws the gathered run.
    void Flush();

  private:
    struct Run {
        int x = 0;
        int drawX = 0;  // where the run is drawn
        int y = 0;
        int nextX = 0;
        int font = 0;
        bool bold = false;
        uint32_t fg = 0;
        uint32_t bg = 0;
        bool opaque = false;
        int cellTop = 0;
        int cellHeight = 0;
        std::string bytes;
    };

    // Where the last run drawn ended: in the callers' places and as drawn.
    struct RunEnd {
        int y = -1;
        int x = 0;
        int drawX = 0;
    };

    wxDC& dc_;
    WxFontMetrics& metrics_;
    Run run_;
    RunEnd ended_;
};

}  // namespace plat
