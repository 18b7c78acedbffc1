#include "platform/wx/dialogWx.h"

#include <wx/button.h>

#include "platform/wx/gtkCallWx.h"
#include "platform/wx/sjisWxText.h"

namespace platwx {

namespace {

// How many of the toolkit's main loops are running, one within another:
// each modal loop of the toolkit is one. -1 when the call is not there.
int MainLoopLevel() {
    using Level = unsigned (*)();
    static const auto level = LoadedGtkCall<Level>("gtk_main_level");
    return level != nullptr ? static_cast<int>(level()) : -1;
}

// Whether a control other than a button, below parent, can take the keys.
bool HasKeyTakerBesideButtons(const wxWindow& parent) {
    for (const wxWindow* child : parent.GetChildren()) {
        if (!child->IsShown() || !child->IsEnabled()) {
            continue;
        }
        if ((dynamic_cast<const wxButton*>(child) == nullptr && child->AcceptsFocus()) ||
            HasKeyTakerBesideButtons(*child)) {
            return true;
        }
    }
    return false;
}

// How often an end that waits looks whether the loops above have ended.
constexpr int kPendingEndPollMs = 20;

}  // namespace

Dialog::Dialog(wxWindow* parent, const wxString& title, long style)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, style),
      choiceEnter_(*this),
      labelMnemonics_(*this),
      bookKeys_(*this) {}

wxStdDialogButtonSizer* Dialog::ButtonRow(unsigned buttons, const wxString& okLabel,
                                          const wxString& cancelLabel, wxWindowID okId) {
    auto* row = new wxStdDialogButtonSizer();
    if ((buttons & kButtonOk) != 0) {
        auto* ok = new wxButton(this, okId, okLabel.empty() ? plat::WxLiteral("OK") : okLabel);
        ok->SetDefault();
        row->SetAffirmativeButton(ok);
        SetAffirmativeId(okId);
    }
    if ((buttons & (kButtonCancel | kButtonClose)) != 0) {
        const char* label = (buttons & kButtonClose) != 0 ? "閉じる" : "キャンセル";
        row->AddButton(new wxButton(this, wxID_CANCEL,
                                    cancelLabel.empty() ? plat::WxLiteral(label) : cancelLabel));
        SetEscapeId(wxID_CANCEL);
    }
    row->Realize();
    return row;
}

void Dialog::SetContent(wxSizer* content, wxSizer* buttons) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(content, 1, wxEXPAND | wxALL, Margin());
    if (buttons != nullptr) {
        top->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, Margin());
    }
    SetSizerAndFit(top);
}

int Dialog::ShowModal() {
    // With nothing to choose (every other control disabled) the keyboard
    // would start on the row's first button, Cancel on GTK, and Return
    // would cancel: it starts on the button Return is meant to press.
    if (wxWindow* ok = FindWindow(GetAffirmativeId());
        ok != nullptr && ok->IsEnabled() && !HasKeyTakerBesideButtons(*this)) {
        ok->SetFocus();
    }
    const int outer = MainLoopLevel();
    loopLevel_ = outer < 0 ? 0 : outer + 1;
    const int retCode = wxDialog::ShowModal();
    pendingEnd_.Stop();
    loopLevel_ = 0;
    return retCode;
}

bool Dialog::OwnLoopIsInnermost() const {
    return loopLevel_ == 0 || MainLoopLevel() <= loopLevel_;
}

void Dialog::EndModal(int retCode) {
    if (IsModal() && !OwnLoopIsInnermost()) {
        pendingEnd_.Ask(retCode);
        return;
    }
    pendingEnd_.Stop();
    wxDialog::EndModal(retCode);
}

void Dialog::PendingEnd::Ask(int retCode) {
    retCode_ = retCode;
    if (!IsRunning()) {
        Start(kPendingEndPollMs);
    }
}

void Dialog::PendingEnd::Notify() {
    if (!dialog_.IsModal()) {
        Stop();
    } else if (dialog_.OwnLoopIsInnermost()) {
        Stop();
        dialog_.wxDialog::EndModal(retCode_);
    }
}

void Dialog::SetContentBesideButtons(wxSizer* content, wxSizer* buttonColumn) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(content, 1, wxEXPAND | wxRIGHT, Margin());
    row->Add(buttonColumn);
    SetContent(row, nullptr);
}

}  // namespace platwx
