#include "platform/wx/dialogWx.h"

#include <wx/button.h>

#include "platform/wx/sjisWxText.h"

namespace platwx {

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

void Dialog::SetContentBesideButtons(wxSizer* content, wxSizer* buttonColumn) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(content, 1, wxEXPAND | wxRIGHT, Margin());
    row->Add(buttonColumn);
    SetContent(row, nullptr);
}

}  // namespace platwx
