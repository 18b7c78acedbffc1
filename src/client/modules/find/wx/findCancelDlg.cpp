#include "client/modules/find/wx/findCancelDlg.h"

#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

#include "platform/wx/sjisWxText.h"

CfindCancelDlg::CfindCancelDlg(wxWindow* owner)
    : wxDialog(owner, wxID_ANY, plat::WxLiteral("処理中...")) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(
        new wxStaticText(this, wxID_ANY, plat::WxLiteral("現在処理中です。しばらくお待ち下さい。")),
        0, wxALL, 8);
    message_ = new wxStaticText(this, 6342, wxEmptyString, wxDefaultPosition, wxSize(320, -1));
    top->Add(message_, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
    progress_ = new wxGauge(this, 6343, 100, wxDefaultPosition, wxSize(320, -1));
    top->Add(progress_, 0, wxEXPAND | wxALL, 8);
    top->Add(new wxButton(this, wxID_CANCEL, plat::WxLiteral("キャンセル")), 0,
             wxALIGN_CENTER | wxBOTTOM, 8);
    SetSizerAndFit(top);
    message_->Hide();
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            Hide();
            cancelled_ = true;
        },
        wxID_CANCEL);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) {
        Hide();
        cancelled_ = true;
    });
}

void CfindCancelDlg::SetTitle(const std::string& title, bool showMessageLine) {
    wxDialog::SetTitle(plat::WxFromSjis(title));
    showMessageLine_ = showMessageLine;
    message_->Show(showMessageLine);
    Layout();
}

void CfindCancelDlg::SetText(const std::string& text) {
    if (showMessageLine_) {
        message_->SetLabel(plat::WxFromSjis(text));
    }
}

void CfindCancelDlg::SetRange(int low, int high) {
    low_ = low;
    progress_->SetRange(std::max(high - low, 1));
}

void CfindCancelDlg::SetPos(int position) {
    progress_->SetValue(std::clamp(position - low_, 0, progress_->GetRange()));
}
