// A place to draw on: what the editor's painter needs of a device context.
// Colours are 0x00BBGGRR; text is Shift-JIS in one of the two fonts of the
// font metrics (0 Japanese, 1 European). The toolkit realisation converts
// the text at the edge.
#pragma once

#include <cstdint>

namespace plat {

struct DrawPoint {
    int x = 0;
    int y = 0;
};

class DrawSurface {
  public:
    virtual ~DrawSurface() = default;
    virtual void FillRect(int x, int y, int width, int height, uint32_t colour) = 0;
    virtual void DrawLine(int x1, int y1, int x2, int y2, uint32_t colour) = 0;
    // Outline in `pen`, inside filled with `fill` unless fill is < 0.
    virtual void DrawRect(int x, int y, int width, int height, uint32_t pen, int64_t fill) = 0;
    virtual void FillPolygon(const DrawPoint* points, int count, uint32_t colour) = 0;
    // Arc of the ellipse in the box from startDegrees counter-clockwise to
    // endDegrees (0 = three o'clock).
    virtual void DrawArc(int x, int y, int width, int height, int startDegrees, int endDegrees,
                         uint32_t colour) = 0;
    // Text with its top-left corner at (x, y); with opaque, its cell (as wide
    // as the text, from cellTop and cellHeight high) is filled with the
    // background colour first.
    virtual void DrawText(int x, int y, const char* sjis, int length, int font, bool bold,
                          uint32_t textColour, uint32_t backColour, bool opaque, int cellTop,
                          int cellHeight) = 0;
};

}  // namespace plat
