/*
 * Draws a measured syntax analysis and scrolls it horizontally. The constructor measures the
 * layout with the window's font, and painting then asks the layout for the texts and lines at the
 * current scroll position. Scrolling and resizing only change position_ and maximum_ and request a
 * repaint. Both measuring and drawing use TextWidth and PosName, so the font must not change
 * without measuring again.
 */
#include "client/modules/tool/wx/toolAnalyzeWnd.h"

#include <wx/dcbuffer.h>

#include "client/modules/data/appParam/dataFontFaceMap.h"
#include "client/modules/tool/tdPosNameJe.h"
#include "components/wordtagej/wordtagej.h"
#include "platform/codePage.h"
#include "platform/wx/sjisWxText.h"

CtoolAnalyzeWnd::CtoolAnalyzeWnd(wxWindow* parent, CtoolAnalyzeLayout& layout, int engineType)
    : wxWindow(parent, 1, wxDefaultPosition, parent->GetClientSize(),
               wxBORDER_SIMPLE | wxHSCROLL | wxFULL_REPAINT_ON_RESIZE),
      layout_(layout),
      engineType_(engineType) {
    // wxAutoBufferedPaintDC requires this style; OnPaint clears the whole background itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetFont(
        wxFontInfo(11).FaceName(wxString::FromUTF8(MapFontFace(plat::Sjis("ＭＳ Ｐゴシック")))));
    textHeight_ = GetCharHeight();
    // Must follow SetFont, as the widths come from the window's current font, and precede
    // UpdateScrollBar, which needs the total width.
    layout_.Measure([this](std::string_view text) { return TextWidth(text); },
                    [this](int code) { return PosName(code); }, GetCharWidth());
    UpdateScrollBar();
    Bind(wxEVT_PAINT, &CtoolAnalyzeWnd::OnPaint, this);
    Bind(wxEVT_SIZE, &CtoolAnalyzeWnd::OnSize, this);
    const wxEventTypeTag<wxScrollWinEvent> scrolls[] = {
        wxEVT_SCROLLWIN_LINEUP,   wxEVT_SCROLLWIN_LINEDOWN,   wxEVT_SCROLLWIN_PAGEUP,
        wxEVT_SCROLLWIN_PAGEDOWN, wxEVT_SCROLLWIN_THUMBTRACK, wxEVT_SCROLLWIN_THUMBRELEASE,
        wxEVT_SCROLLWIN_TOP,      wxEVT_SCROLLWIN_BOTTOM};
    for (const auto& type : scrolls) {
        Bind(type, &CtoolAnalyzeWnd::OnScroll, this);
    }
}

int CtoolAnalyzeWnd::TextWidth(std::string_view sjis) const {
    if (sjis.empty()) {
        return 0;
    }
    return GetTextExtent(plat::WxFromSjis(sjis)).GetWidth();
}

std::string CtoolAnalyzeWnd::PosName(int code) const {
    // Engine type 0 selects the first name table; any other value selects the second.
    return engineType_ == 0 ? td_get_posname_ej(code) : td_get_posname_je(code);
}

void CtoolAnalyzeWnd::UpdateScrollBar() {
    const int client = GetClientSize().GetWidth();
    maximum_ = ToolAnalyzeScrollMaximum(layout_.TotalWidth(), client);
    // A wider window can lower the maximum: at position 250 with a new maximum of 100, the view
    // moves back to 100.
    position_ = std::min(position_, maximum_);
    // Thumb of the client's width over a range that ends at the maximum.
    SetScrollbar(wxHORIZONTAL, position_, std::max(1, client), maximum_ + std::max(1, client));
}

void CtoolAnalyzeWnd::OnSize(wxSizeEvent& event) {
    UpdateScrollBar();
    Refresh();
    event.Skip();
}

void CtoolAnalyzeWnd::OnScroll(wxScrollWinEvent& event) {
    if (event.GetOrientation() != wxHORIZONTAL) {
        return;
    }
    const wxEventType type = event.GetEventType();
    // Thumb tracking and release match no branch below and keep this value.
    EtoolAnalyzeScroll request = EtoolAnalyzeScroll::kThumb;
    if (type == wxEVT_SCROLLWIN_LINEUP) {
        request = EtoolAnalyzeScroll::kLineLeft;
    } else if (type == wxEVT_SCROLLWIN_LINEDOWN) {
        request = EtoolAnalyzeScroll::kLineRight;
    } else if (type == wxEVT_SCROLLWIN_PAGEUP) {
        request = EtoolAnalyzeScroll::kPageLeft;
    } else if (type == wxEVT_SCROLLWIN_PAGEDOWN) {
        request = EtoolAnalyzeScroll::kPageRight;
    } else if (type == wxEVT_SCROLLWIN_TOP) {
        request = EtoolAnalyzeScroll::kLeft;
    } else if (type == wxEVT_SCROLLWIN_BOTTOM) {
        request = EtoolAnalyzeScroll::kRight;
    }
    position_ =
        ToolAnalyzeScrollTo(request, position_, event.GetPosition(), layout_.KanjiWidth(),
                            GetClientSize().GetWidth(), layout_.AverageCharWidth(), maximum_);
    SetScrollPos(wxHORIZONTAL, position_);
    Refresh();
    // Repaints at once, so the drawing follows the thumb while it is dragged.
    Update();
}

void CtoolAnalyzeWnd::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetFont(GetFont());
    dc.SetTextForeground(*wxBLACK);
    dc.SetPen(*wxBLACK_PEN);
    // The scroll position is passed to the layout, so the coordinates it returns are used without
    // shifting the device origin.
    const DtoolAnalyzeDrawing drawing = layout_.Draw(
        position_, textHeight_, [this](std::string_view text) { return TextWidth(text); },
        [this](int code) { return PosName(code); });
    for (const DtoolAnalyzeText& text : drawing.texts) {
        dc.DrawText(plat::WxFromSjis(text.text), text.x, text.y);
    }
    for (const DtoolAnalyzeLine& line : drawing.lines) {
        dc.DrawLine(line.x1, line.y1, line.x2, line.y2);
    }
}
