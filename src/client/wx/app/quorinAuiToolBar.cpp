#include "client/wx/app/quorinAuiToolBar.h"

CquorinAuiToolBar::CquorinAuiToolBar(wxWindow* parent, long style)
    : wxAuiToolBar(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, style) {
    // Bound handlers come before the class's own: the toolkit's handler runs
    // from here, once, with its immediate paint left to the next frame.
    Bind(wxEVT_SIZE, &CquorinAuiToolBar::OnSizePaintLater, this);
}

void CquorinAuiToolBar::Update() {
    // The resized bar has asked for its whole area to be painted again.
    if (!sizing_) {
        wxAuiToolBar::Update();
    }
}

void CquorinAuiToolBar::OnSizePaintLater(wxSizeEvent& event) {
    sizing_ = true;
    wxAuiToolBar::OnSize(event);
    sizing_ = false;
}
