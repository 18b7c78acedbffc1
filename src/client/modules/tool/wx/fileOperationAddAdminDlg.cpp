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

namespace {

wxString U(const char* utf8) {
    return wxString::FromUTF8(utf8);
}

}  // namespace

CfileOperationAddAdminDlg::CfileOperationAddAdminDlg(wxWindow* parent, CmsgApi& messages)
    : wxDialog(parent, wxID_ANY, U("管理者の追加")), messages_(messages) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(this, wxID_ANY, U("追加するユーザーの管理者キーを入力してください")),
             0, wxALL, 10);

    auto* keyRow = new wxBoxSizer(wxHORIZONTAL);
    keyRow->Add(new wxStaticText(this, wxID_ANY, U("管理者キー(&K)：")), 0,
                wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    edit_ =
        new wxTextCtrl(this, kIdKey, wxEmptyString, wxDefaultPosition, wxSize(FromDIP(280), -1));
    keyRow->Add(edit_, 1, wxALIGN_CENTER_VERTICAL);
    top->Add(keyRow, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);

    auto* about = new wxBoxSizer(wxHORIZONTAL);
    about->Add(new wxStaticBitmap(this, kIdIcon,
                                  wxArtProvider::GetBitmap(wxART_INFORMATION, wxART_MESSAGE_BOX)),
               0, wxALL, 6);
    about->Add(new wxStaticText(this, wxID_ANY,
                                U("　（管理者キーについて）\n"
                                  "　　　ユーザーから管理者キーを発行してもらう必要が\n"
                                  "　　　あります。\n\n"
                                  "　　　管理者キーは、「ツール」メニュー→「共有」→\n"
                                  "　　　「管理者キーの確認...」コマンドで確認できます。")),
               1, wxALL, 6);
    top->Add(about, 0, wxEXPAND | wxALL, 4);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    add_ = new wxButton(this, wxID_OK, U("追加"));
    buttons->Add(add_, 0, wxRIGHT, 8);
    buttons->Add(new wxButton(this, wxID_CANCEL, U("キャンセル")));
    add_->SetDefault();
    add_->Disable();
    top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 10);
    SetSizerAndFit(top);
    CentreOnParent();
    edit_->SetFocus();

    edit_->Bind(wxEVT_TEXT, &CfileOperationAddAdminDlg::OnKeyChanged, this);
    Bind(wxEVT_BUTTON, &CfileOperationAddAdminDlg::OnOK, this, wxID_OK);
}

void CfileOperationAddAdminDlg::OnKeyChanged(wxCommandEvent&) {
    key_ = plat::SjisFromUtf8(edit_->GetValue().utf8_string());
    add_->Enable(!key_.empty());
}

void CfileOperationAddAdminDlg::OnOK(wxCommandEvent&) {
    key_ = plat::SjisFromUtf8(edit_->GetValue().utf8_string());
    if (!CadminInfoParser::IsValidAdminInfo(key_)) {
        messages_.Display(MsgOwnerWindow(this), kMsgStyleWarning,
                          plat::Sjis("管理者キーの書式が正しくありません。"));
        edit_->SetFocus();
        return;
    }
    EndModal(wxID_OK);
}
