/*
 * Turns drawing calls into wxDC calls, holding text back so that neighbouring characters go out as
 * one string. DrawText either extends the pending run or flushes it and starts another. The shape
 * calls flush first, which keeps the order of painting the callers asked for. Each flush that
 * draws records where its text ended, and the next run may join on there.
 */
#include "platform/wx/drawSurfaceWx.h"

#include <wx/brush.h>
#include <wx/pen.h>

#include <algorithm>
#include <vector>

#include "platform/wx/fontMetricsWx.h"

namespace plat {

namespace {

// Red sits in the lowest byte: 0x0000FF is pure red and 0xFF0000 pure blue. The top byte is
// ignored.
wxColour Colour(uint32_t c) {
    return wxColour(static_cast<unsigned char>(c & 0xFF),
                    static_cast<unsigned char>((c >> 8) & 0xFF),
                    static_cast<unsigned char>((c >> 16) & 0xFF));
}

}  // namespace

// The last run is still pending here, so the device context and the metrics must outlive the
// surface.
WxDrawSurface::~WxDrawSurface() {
    Flush();
}

void WxDrawSurface::Flush() {
    if (run_.bytes.empty()) {
        return;
    }
    const wxString text = WxStringFromSjis(run_.bytes.data(), static_cast<int>(run_.bytes.size()));
    dc_.SetFont(metrics_.Font(run_.font, run_.bold));
    // The extent depends on the font, so the font has to be set before this.
    const int drawnEnd = run_.drawX + dc_.GetTextExtent(text).GetWidth();
    if (run_.opaque) {
        // From where the text is drawn to the further of its end and the
        // cells' end, so that no glyph stands outside its ground.
        dc_.SetPen(*wxTRANSPARENT_PEN);
        dc_.SetBrush(wxBrush(Colour(run_.bg)));
        dc_.DrawRectangle(run_.drawX, run_.cellTop, std::max(run_.nextX, drawnEnd) - run_.drawX,
                          run_.cellHeight);
    }
    dc_.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc_.SetTextForeground(Colour(run_.fg));
    dc_.DrawText(text, run_.drawX, run_.y);
    // With cells ending at 80 and text ending at 76, the next run placed at 80 is drawn from 76.
    ended_ = RunEnd{run_.y, run_.nextX, drawnEnd};
    run_.bytes.clear();
}

void WxDrawSurface::DrawText(int x, int y, const char* sjis, int length, int font, bool bold,
                             uint32_t textColour, uint32_t backColour, bool opaque, int cellTop,
                             int cellHeight) {
    // The background counts only for opaque text, since a transparent run never paints it.
    const bool continues = !run_.bytes.empty() && y == run_.y && x == run_.nextX &&
                           font == run_.font && bold == run_.bold && textColour == run_.fg &&
                           opaque == run_.opaque && (!opaque || backColour == run_.bg) &&
                           cellTop == run_.cellTop && cellHeight == run_.cellHeight;
    if (!continues) {
        Flush();
        // This must come after Flush, which updates ended_. With nothing pending, ended_ still
        // describes the last run drawn, even if shapes were painted since.
        const bool follows = ended_.y == y && ended_.x == x;
        run_ = Run{x,          follows ? ended_.drawX : x,
                   y,          x,
                   font,       bold,
                   textColour, backColour,
                   opaque,     cellTop,
                   cellHeight, {}};
    }
    run_.bytes.append(sjis, static_cast<size_t>(length));
    run_.nextX = x + metrics_.CharWidth(font, sjis, length);
}

void WxDrawSurface::FillRect(int x, int y, int width, int height, uint32_t colour) {
    Flush();
    dc_.SetPen(*wxTRANSPARENT_PEN);
    dc_.SetBrush(wxBrush(Colour(colour)));
    dc_.DrawRectangle(x, y, width, height);
}

void WxDrawSurface::DrawLine(int x1, int y1, int x2, int y2, uint32_t colour) {
    Flush();
    dc_.SetPen(wxPen(Colour(colour)));
    dc_.DrawLine(x1, y1, x2, y2);
}

void WxDrawSurface::DrawRect(int x, int y, int width, int height, uint32_t pen, int64_t fill) {
    Flush();
    dc_.SetPen(wxPen(Colour(pen)));
    // A negative fill means outline only; the 64-bit type leaves every 32-bit colour usable beside
    // it.
    dc_.SetBrush(fill >= 0 ? wxBrush(Colour(static_cast<uint32_t>(fill))) : *wxTRANSPARENT_BRUSH);
    dc_.DrawRectangle(x, y, width, height);
}

void WxDrawSurface::FillPolygon(const DrawPoint* points, int count, uint32_t colour) {
    Flush();
    std::vector<wxPoint> p;
    p.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        p.emplace_back(points[i].x, points[i].y);
    }
    dc_.SetPen(wxPen(Colour(colour)));
    dc_.SetBrush(wxBrush(Colour(colour)));
    dc_.DrawPolygon(count, p.data());
}

void WxDrawSurface::DrawArc(int x, int y, int width, int height, int startDegrees, int endDegrees,
                            uint32_t colour) {
    Flush();
    dc_.SetPen(wxPen(Colour(colour), 2));
    dc_.SetBrush(*wxTRANSPARENT_BRUSH);
    dc_.DrawEllipticArc(x, y, width, height, startDegrees, endDegrees);
}

}  // namespace plat
