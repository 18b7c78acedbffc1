#include "client/modules/cmd/wx/cmdEditOriginalDlg.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "platform/wx/sjisWxText.h"

CeditSetOriginalDlg::CeditSetOriginalDlg(wxWindow* parent, const std::string& text)
    : wxDialog(parent, wxID_ANY, plat::WxLiteral("オリジナル文"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
    auto* edit = new wxTextCtrl(this, 6290, plat::WxFromSjis(text), wxDefaultPosition,
                                wxSize(420, 160), wxTE_MULTILINE | wxTE_READONLY | wxTE_WORDWRAP);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* set = new wxButton(this, wxID_OK, plat::WxLiteral("原文にセット(&S)"));
    set->SetDefault();
    buttons->Add(set);
    buttons->Add(new wxButton(this, wxID_CANCEL, plat::WxLiteral("キャンセル")), 0, wxLEFT, 4);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(edit, 1, wxEXPAND | wxALL, 8);
    top->Add(buttons, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    SetSizerAndFit(top);
    set->SetFocus();
}
