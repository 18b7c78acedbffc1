/*
 * Fills a drop-down list with script names, shows it modally and turns the confirmed entry into a
 * script path. ShowModal loads the chooser and the names before the window appears, and OnOk
 * stores the path and the new index before the dialog closes.
 */
#include "client/modules/tool/script/wx/toolScriptSelectDlg.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>

#include "client/modules/data/appParam/dataAppParam.h"
#include "platform/codePage.h"
#include "platform/wx/sjisWxText.h"

namespace {

constexpr std::string_view kSection = "ScriptSelect";
constexpr std::string_view kIndexKey = "Idx";

}  // namespace

CtoolScriptSelectDlg::CtoolScriptSelectDlg(wxWindow* parent, CdataAppParam& app)
    : platwx::Dialog(parent, plat::WxLiteral("スクリプト")), app_(app), chooser_(app) {
    names_ = new wxChoice(this, kIdNames, wxDefaultPosition, FromDIP(wxSize(320, -1)));
    auto* content = new wxBoxSizer(wxVERTICAL);
    content->Add(names_, 0, wxEXPAND);
    SetContent(content, ButtonRow(platwx::kButtonOk | platwx::kButtonCancel,
                                  plat::WxLiteral("実行(&R)"), plat::WxLiteral("キャンセル(&C)")));
    Bind(wxEVT_BUTTON, &CtoolScriptSelectDlg::OnOk, this, wxID_OK);
}

int CtoolScriptSelectDlg::ShowModal() {
    int remembered = 0;
    app_.LoadDialogInt(kSection, kIndexKey, &remembered, 0);
    if (!chooser_.Load()) {
        // This dialog is not on screen yet, so the message belongs to the parent window.
        wxMessageBox(plat::WxLiteral("実行可能なスクリプトがありません。"),
                     plat::WxLiteral("スクリプト"), wxOK, GetParent());
        return wxID_CANCEL;
    }
    for (const std::string& name : chooser_.Names()) {
        names_->Append(plat::WxFromSjis(name));
    }
    const int selection = chooser_.InitialSelection(remembered);
    // A negative selection leaves the list without a chosen entry.
    if (selection >= 0) {
        names_->SetSelection(selection);
    }
    names_->SetFocus();
    Centre();
    return platwx::Dialog::ShowModal();
}

void CtoolScriptSelectDlg::OnOk(wxCommandEvent& event) {
    int index = -1;
    path_ = chooser_.Choose(names_->GetSelection(), &index);
    app_.SaveDialogInt(kSection, kIndexKey, index);
    // Skipping lets the default OK handling go on and end the modal loop; without it the click
    // would stop here.
    event.Skip();
}
