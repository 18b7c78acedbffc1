#include "client/modules/tool/script/wx/toolScriptSelectDlg.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>

#include "client/modules/data/appParam/dataAppParam.h"
#include "platform/codePage.h"

namespace {

constexpr std::string_view kSection = "ScriptSelect";
constexpr std::string_view kIndexKey = "Idx";
constexpr int kIdNames = 6570;

wxString FromSjis(const std::string& text) {
    return wxString::FromUTF8(plat::Utf8FromSjis(text));
}

}  // namespace

CtoolScriptSelectDlg::CtoolScriptSelectDlg(wxWindow* parent, CdataAppParam& app)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8("スクリプト")), app_(app), chooser_(app) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    names_ = new wxChoice(this, kIdNames, wxDefaultPosition, wxSize(320, -1));
    top->Add(names_, 0, wxEXPAND | wxALL, 10);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    auto* run = new wxButton(this, wxID_OK, wxString::FromUTF8("実行(&R)"));
    run->SetDefault();
    buttons->Add(run, 0, wxRIGHT, 6);
    buttons->Add(new wxButton(this, wxID_CANCEL, wxString::FromUTF8("キャンセル(&C)")));
    top->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizerAndFit(top);
    Bind(wxEVT_BUTTON, &CtoolScriptSelectDlg::OnOk, this, wxID_OK);
}

int CtoolScriptSelectDlg::ShowModal() {
    int remembered = 0;
    app_.LoadDialogInt(kSection, kIndexKey, &remembered, 0);
    if (!chooser_.Load()) {
        wxMessageBox(wxString::FromUTF8("実行可能なスクリプトがありません。"),
                     wxString::FromUTF8("スクリプト"), wxOK, GetParent());
        return wxID_CANCEL;
    }
    for (const std::string& name : chooser_.Names()) {
        names_->Append(FromSjis(name));
    }
    const int selection = chooser_.InitialSelection(remembered);
    if (selection >= 0) {
        names_->SetSelection(selection);
    }
    names_->SetFocus();
    Centre();
    return wxDialog::ShowModal();
}

void CtoolScriptSelectDlg::OnOk(wxCommandEvent& event) {
    int index = -1;
    path_ = chooser_.Choose(names_->GetSelection(), &index);
    app_.SaveDialogInt(kSection, kIndexKey, index);
    event.Skip();
}
