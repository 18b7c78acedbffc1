/*
 * Converts the stored LOGFONT to a wxFont at paint time and draws the Shift-JIS sample with it.
 * The setters only store their values, so a new font or text appears at the next paint.
 */
#include "client/modules/opt/wx/optSamplePreview.h"

#include <wx/dcbuffer.h>
#include <wx/settings.h>

#include <cstdlib>

#include "client/modules/data/appParam/dataFontFaceMap.h"
#include "client/modules/opt/sheet/optFontSlots.h"
#include "platform/wx/sjisWxText.h"

namespace {

// Starts from the desktop font, so a zero height or an empty face leaves that part at its default.
// The sign of lfHeight is dropped: -16 and 16 both give 16 pixels.
wxFont WxFontOf(const LOGFONT& font) {
    wxFont result = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    if (font.lfHeight != 0) {
        result.SetPixelSize(wxSize(0, std::abs(font.lfHeight)));
    }
    const std::string face = FaceOf(font);
    if (!face.empty()) {
        result.SetFaceName(wxString::FromUTF8(MapFontFace(face)));
    }
    return result;
}

}  // namespace

CoptSamplePreview::CoptSamplePreview(wxWindow* parent, wxWindowID id, const wxSize& size)
    : wxWindow(parent, id, wxDefaultPosition, size, wxBORDER_SIMPLE) {
    // wxAutoBufferedPaintDC needs this background style.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetMinSize(size);
    Bind(wxEVT_PAINT, &CoptSamplePreview::OnPaint, this);
}

void CoptSamplePreview::SetSampleFont(const LOGFONT& font) {
    m_font = font;
}

void CoptSamplePreview::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetFont(m_font ? WxFontOf(*m_font) : wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    dc.SetTextForeground(*wxBLACK);
    const wxSize eight = dc.GetTextExtent("8");
    const wxSize client = GetClientSize();
    // The length passed is in bytes, so a double-byte character counts as two cells of the digit's
    // width.
    const POINT origin =
        SampleOrigin(client.GetWidth(), client.GetHeight(), static_cast<int>(m_text.size()),
                     eight.GetWidth(), eight.GetHeight());
    dc.DrawText(plat::WxFromSjis(m_text), origin.x, origin.y);
}
