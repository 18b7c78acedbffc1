/*
 * Shows the progress of long work and records that the user wants it stopped. Cancel and the
 * window's close box both hide the window and set the flag, but neither ends the work nor destroys
 * the window; the owner learns of it at its next poll. Positions come in the owner's own units and
 * are shifted by the low bound for the gauge.
 */
#include "client/modules/find/wx/findCancelDlg.h"

#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

#include "platform/wx/sjisWxText.h"

CfindCancelDlg::CfindCancelDlg(wxWindow* owner)
    : platwx::Dialog(owner, plat::WxLiteral("処理中...")) {
    auto* content = new wxBoxSizer(wxVERTICAL);
    content->Add(new wxStaticText(this, wxID_ANY,
                                  plat::WxLiteral("現在処理中です。しばらくお待ち下さい。")));
    message_ = new wxStaticText(this, kIdMessage, wxEmptyString, wxDefaultPosition,
                                FromDIP(wxSize(320, -1)));
    content->Add(message_, 0, wxEXPAND | wxTOP, Gap());
    progress_ = new wxGauge(this, kIdProgress, 100, wxDefaultPosition, FromDIP(wxSize(320, -1)));
    content->Add(progress_, 0, wxEXPAND | wxTOP | wxBOTTOM, Margin());
    content->Add(new wxButton(this, wxID_CANCEL, plat::WxLiteral("キャンセル")), 0, wxALIGN_CENTER);
    SetContent(content, nullptr);
    message_->Hide();
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            Hide();
            cancelled_ = true;
        },
        wxID_CANCEL);
    // Handling the event without destroying the window keeps the object alive for an owner that
    // still updates and polls it.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) {
        Hide();
        cancelled_ = true;
    });
}

void CfindCancelDlg::SetTitle(const std::string& title, bool showMessageLine) {
    platwx::Dialog::SetTitle(plat::WxFromSjis(title));
    showMessageLine_ = showMessageLine;
    message_->Show(showMessageLine);
    Layout();
}

void CfindCancelDlg::SetText(const std::string& text) {
    if (showMessageLine_) {
        message_->SetLabelText(plat::WxFromSjis(text));
    }
}

void CfindCancelDlg::SetRange(int low, int high) {
    low_ = low;
    // At least 1, so that equal bounds still give the gauge a range.
    progress_->SetRange(std::max(high - low, 1));
}

void CfindCancelDlg::SetPos(int position) {
    // With bounds 10 and 60, position 35 shows as 25 of 50; positions outside the bounds are held
    // at the ends.
    progress_->SetValue(std::clamp(position - low_, 0, progress_->GetRange()));
}
