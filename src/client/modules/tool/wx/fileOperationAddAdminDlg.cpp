/*
 * Asks for an administrator key and checks it in two stages. While the user types, OnKeyChanged
 * keeps key_ in step with the field and enables the add button once there is text; pressing the
 * button makes OnOK test the key's form. Since key_ follows the typing, it also holds text after a
 * cancel, so callers must go by ShowModal's result before using GetAdminKey.
 */
#include "client/modules/tool/wx/fileOperationAddAdminDlg.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "components/msgdesk/msgApi.h"
#include "components/sharevault/adminInfoParser.h"
#include "platform/codePage.h"
#include "platform/wx/sjisWxText.h"

CfileOperationAddAdminDlg::CfileOperationAddAdminDlg(wxWindow* parent, CmsgApi& messages)
    : platwx::Dialog(parent, plat::WxLiteral("管理者の追加")), messages_(messages) {
    auto* content = new wxBoxSizer(wxVERTICAL);
    content->Add(
        new wxStaticText(this, wxID_ANY,
                         plat::WxLiteral("追加するユーザーの管理者キーを入力してください")),
        0, wxBOTTOM, Margin());

    auto* keyRow = new wxBoxSizer(wxHORIZONTAL);
    keyRow->Add(new wxStaticText(this, wxID_ANY, plat::WxLiteral("管理者キー(&K)：")), 0,
                wxALIGN_CENTER_VERTICAL | wxRIGHT, Gap());
    edit_ =
        new wxTextCtrl(this, kIdKey, wxEmptyString, wxDefaultPosition, wxSize(FromDIP(280), -1));
    keyRow->Add(edit_, 1, wxALIGN_CENTER_VERTICAL);
    content->Add(keyRow, 0, wxEXPAND | wxBOTTOM, Gap());

    auto* about = new wxBoxSizer(wxHORIZONTAL);
    about->Add(new wxStaticBitmap(this, kIdIcon,
                                  wxArtProvider::GetBitmap(wxART_INFORMATION, wxART_MESSAGE_BOX)),
               0, wxALL, Gap());
    about->Add(
        new wxStaticText(this, wxID_ANY,
                         plat::WxLiteral("　（管理者キーについて）\n"
                                         "　　　ユーザーから管理者キーを発行してもらう必要が\n"
                                         "　　　あります。\n\n"
                                         "　　　管理者キーは、「ファイル」メニュー→「共有」→\n"
                                         "　　　「管理者キーの確認...」コマンドで確認できます。")),
        1, wxALL, Gap());
    content->Add(about, 0, wxEXPAND);

    wxStdDialogButtonSizer* buttons =
        ButtonRow(platwx::kButtonOk | platwx::kButtonCancel, plat::WxLiteral("追加"));
    add_ = buttons->GetAffirmativeButton();
    // The field starts empty and no text event has come yet, so the starting state must be set by
    // hand.
    add_->Disable();
    SetContent(content, buttons);
    CentreOnParent();
    edit_->SetFocus();

    edit_->Bind(wxEVT_TEXT, &CfileOperationAddAdminDlg::OnKeyChanged, this);
    // Replaces wxDialog's own OK handling, which would close the dialog without testing the key's
    // form.
    Bind(wxEVT_BUTTON, &CfileOperationAddAdminDlg::OnOK, this, wxID_OK);
}

// Emptiness is judged on the converted Shift-JIS text, the same form that OnOK tests and
// GetAdminKey returns.
void CfileOperationAddAdminDlg::OnKeyChanged(wxCommandEvent&) {
    key_ = plat::SjisFromWx(edit_->GetValue());
    add_->Enable(!key_.empty());
}

void CfileOperationAddAdminDlg::OnOK(wxCommandEvent&) {
    key_ = plat::SjisFromWx(edit_->GetValue());
    if (!CadminInfoParser::IsValidAdminInfo(key_)) {
        messages_.Display(MsgOwnerWindow(this), kMsgStyleWarning,
                          plat::Sjis("管理者キーの書式が正しくありません。"));
        // Returning without EndModal keeps the dialog open with the typed text, ready to be
        // corrected.
        edit_->SetFocus();
        return;
    }
    EndModal(wxID_OK);
}
