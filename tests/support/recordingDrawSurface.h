// A drawing surface that keeps every call as a line of text, for tests that
// check what a painter drew and where.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "platform/drawSurface.h"

namespace testsupport {

// Keeps what a painter draws as data a test can compare. Filled rectangles and texts become
// structs in rects and texts, while lines, outlined rectangles, polygons and arcs become text
// lines in calls, so drawing order is known within each list but not between them. Nothing is
// overpainted: a text later covered by a FillRect is still found. Entries pile up until Clear, so
// a test that looks at one paint alone clears before it.
class RecordingDrawSurface : public plat::DrawSurface {
  public:
    struct Text {
        int x, y;
        std::string bytes;
        int font;
        bool bold;
        uint32_t fg, bg;
        bool opaque;
    };
    struct Rect {
        int x, y, w, h;
        uint32_t colour;
    };

    void FillRect(int x, int y, int w, int h, uint32_t colour) override {
        rects.push_back({x, y, w, h, colour});
    }
    void DrawLine(int x1, int y1, int x2, int y2, uint32_t colour) override {
        calls.push_back(Format("line %d %d %d %d %06x", x1, y1, x2, y2, colour));
    }
    void DrawRect(int x, int y, int w, int h, uint32_t pen, int64_t fill) override {
        // A negative fill means none and adds nothing, while 0 is a colour and adds " fill
        // 000000".
        calls.push_back(Format("rect %d %d %d %d %06x", x, y, w, h, pen) +
                        (fill >= 0 ? Format(" fill %06x", static_cast<uint32_t>(fill)) : ""));
    }
    void FillPolygon(const plat::DrawPoint* points, int count, uint32_t colour) override {
        // Only the first point is kept, and points is not read when count is 0. Three points from
        // 5,7 in 0xff give "polygon 3 0000ff at 5 7".
        calls.push_back(Format("polygon %d %06x", count, colour) +
                        (count > 0 ? Format(" at %d %d", points[0].x, points[0].y) : ""));
    }
    void DrawArc(int x, int y, int w, int h, int start, int end, uint32_t colour) override {
        calls.push_back(Format("arc %d %d %d %d %d %d %06x", x, y, w, h, start, end, colour));
    }
    void DrawText(int x, int y, const char* sjis, int length, int font, bool bold, uint32_t fg,
                  uint32_t bg, bool opaque, int /*cellTop*/, int /*cellHeight*/) override {
        texts.push_back(
            {x, y, std::string(sjis, static_cast<size_t>(length)), font, bold, fg, bg, opaque});
    }

    // The texts drawn in one row (top y), joined in drawing order.
    std::string TextAt(int y, int fromX = 0, int toX = 1 << 30) const {
        std::string out;
        for (const Text& t : texts) {
            // The row must match exactly, and only where a text starts counts: with toX 100 one
            // starting at 99 is taken whole, one at 100 is not.
            if (t.y == y && t.x >= fromX && t.x < toX) {
                out += t.bytes;
            }
        }
        return out;
    }
    const Text* FindText(const std::string& bytes) const {
        for (const Text& t : texts) {
            if (t.bytes == bytes) {
                // Points into texts, so a later DrawText or Clear can leave it dangling.
                return &t;
            }
        }
        return nullptr;
    }
    void Clear() {
        calls.clear();
        texts.clear();
        rects.clear();
    }

    std::vector<std::string> calls;
    std::vector<Text> texts;
    std::vector<Rect> rects;

  private:
    template <class... A>
    static std::string Format(const char* format, A... args) {
        char buffer[160];
        std::snprintf(buffer, sizeof buffer, format, args...);
        return buffer;
    }
};

}  // namespace testsupport
