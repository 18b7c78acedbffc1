/*
 * Keeps a colour and draws it as the button's bitmap. A click runs m_chooser, and a pick goes
 * through SetColor, which redraws the swatch, before the parent is told. SetColor by itself sends
 * no request, so code can set the colour without triggering the parent.
 */
#include "client/modules/opt/wx/optColorButton.h"

#include <wx/bitmap.h>
#include <wx/colordlg.h>
#include <wx/dcmemory.h>

#include "client/modules/opt/wx/optSheetRequest.h"
#include "platform/wx/afterClickWx.h"

namespace {

constexpr int kSwatchWidth = 40;
constexpr int kSwatchHeight = 14;

wxColour WxColour(COLORREF color) {
    return wxColour(RedOf(color), GreenOf(color), BlueOf(color));
}

std::optional<COLORREF> AskColourDialog(wxWindow* parent, COLORREF start) {
    wxColourData data;
    data.SetChooseFull(true);
    data.SetColour(WxColour(start));
    wxColourDialog dialog(parent, &data);
    if (dialog.ShowModal() != wxID_OK) {
        return std::nullopt;
    }
    const wxColour chosen = dialog.GetColourData().GetColour();
    return MakeRgb(chosen.Red(), chosen.Green(), chosen.Blue());
}

}  // namespace

CoptColorButton::CoptColorButton(wxWindow* parent, wxWindowID id, COLORREF color)
    : wxButton(parent, id, wxEmptyString), m_color(color), m_chooser(AskColourDialog) {
    UpdateSwatch();
    platwx::BindAfterClick(*this, GetId(), [this] {
        // OnClick ignores its event, so an empty one will do.
        wxCommandEvent event;
        OnClick(event);
    });
}

void CoptColorButton::SetColor(COLORREF color, bool redraw) {
    m_color = color;
    UpdateSwatch();
    if (redraw) {
        Refresh();
    }
}

void CoptColorButton::OnClick(wxCommandEvent&) {
    const std::optional<COLORREF> chosen = m_chooser(this, m_color);
    // Cancelling leaves the colour alone and sends nothing; picking the same colour again still
    // sends the request.
    if (!chosen) {
        return;
    }
    // Stored first, so a parent that reads GetColor while handling the request gets the new
    // colour.
    SetColor(*chosen, true);
    if (wxWindow* parent = GetParent()) {
        SendOptSheetRequest(parent, kOptRequestColorChanged, GetId());
    }
}

// A black-framed patch of the colour; a disabled button shows only its
// frame.
void CoptColorButton::UpdateSwatch() {
    wxBitmap swatch(kSwatchWidth, kSwatchHeight);
    {
        // The inner block ends the DC's life and so releases the bitmap, which must not stay
        // selected in a DC when the button takes it.
        wxMemoryDC dc(swatch);
        dc.SetPen(*wxBLACK_PEN);
        dc.SetBrush(wxBrush(WxColour(m_color)));
        dc.DrawRectangle(0, 0, kSwatchWidth, kSwatchHeight);
    }
    // Same size as the swatch, so the button's content keeps its dimensions when it is disabled.
    wxBitmap blank(kSwatchWidth, kSwatchHeight);
    {
        wxMemoryDC dc(blank);
        dc.SetBackground(wxBrush(GetBackgroundColour()));
        dc.Clear();
    }
    SetBitmap(swatch);
    SetBitmapDisabled(blank);
}
