#include "client/wx/view/quorinDocPage.h"

#include <wx/sizer.h>

#include "client/wx/view/quorinViewWnd.h"

CquorinDocPage::CquorinDocPage(wxWindow* parent, int direction, CquorinViewEnvApi* env,
                               CquorinViewDocApi* document)
    : wxPanel(parent, wxID_ANY), clearTimer_(this) {
    view_ = new CquorinViewWnd(this, direction, env, document);
    progress_ = new wxPanel(this, wxID_ANY);
    gauge_ = new wxGauge(progress_, wxID_ANY, 100, wxDefaultPosition, wxSize(160, -1));
    text_ = new wxStaticText(progress_, wxID_ANY, wxString());
    auto* line = new wxBoxSizer(wxHORIZONTAL);
    line->Add(text_, 1, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
    line->Add(gauge_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    progress_->SetSizer(line);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(view_, 1, wxEXPAND);
    column->Add(progress_, 0, wxEXPAND);
    SetSizer(column);
    progress_->Hide();
    Bind(wxEVT_TIMER, &CquorinDocPage::OnClearTimer, this);
}

CquorinDocPage::~CquorinDocPage() {
    clearTimer_.Stop();
}

void CquorinDocPage::ShowProgressLine(bool show) {
    progress_->Show(show);
    Layout();
}

bool CquorinDocPage::IsProgressLineShown() const {
    return progress_->IsShown();
}

void CquorinDocPage::SetProgressLine(const wxString& text, int percent) {
    text_->SetLabel(text);
    if (percent >= 0) {
        gauge_->SetValue(percent);
    }
    progress_->Layout();
}

void CquorinDocPage::ClearProgressLater(int milliseconds) {
    clearTimer_.StartOnce(milliseconds > 0 ? milliseconds : 1);
}

void CquorinDocPage::OnClearTimer(wxTimerEvent&) {
    text_->SetLabel(wxString());
    gauge_->SetValue(0);
}

bool CquorinDocPage::TryBefore(wxEvent& event) {
    // The view decides document commands and their states before the page
    // and its parents; it passes on what is not its own.
    // An event that came up from the view's own windows was offered to it
    // already; only one that starts here (from the main frame) goes down.
    const wxEventType type = event.GetEventType();
    if (type != wxEVT_MENU && type != wxEVT_UPDATE_UI) {
        return wxPanel::TryBefore(event);
    }
    const int level = event.StopPropagation();
    event.ResumePropagation(level);
    if (level == wxEVENT_PROPAGATE_MAX && view_->ProcessWindowEventLocally(event)) {
        return true;
    }
    return wxPanel::TryBefore(event);
}
