/*
 * Asks a yes/no question with a check box, and copies the box into the caller's setting when
 * either button ends the dialog.
 */
#include "client/modules/tool/wx/bootDLMsgDlg.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "platform/wx/sjisWxText.h"

CbootDLMsgDlg::CbootDLMsgDlg(wxWindow* parent, int& showMessageSetting)
    : platwx::Dialog(parent, plat::WxLiteral("共有ファイルの読み込み")),
      showMessageSetting_(showMessageSetting) {
    auto* question = new wxBoxSizer(wxHORIZONTAL);
    question->Add(new wxStaticBitmap(this, wxID_ANY,
                                     wxArtProvider::GetBitmap(wxART_QUESTION, wxART_MESSAGE_BOX)),
                  0, wxRIGHT, Margin());
    question->Add(
        new wxStaticText(this, wxID_ANY,
                         plat::WxLiteral("再読み込みが必要な共有ファイルが見つかりました。"
                                         "\n読み込みを行いますか？")),
        1, wxALIGN_CENTER_VERTICAL);

    dontShow_ = new wxCheckBox(this, wxID_ANY, plat::WxLiteral("このメッセージを表示しない(&M)"));
    // The box is the inverse of the setting: 0 checks it, and another value leaves it clear.
    // OnButton writes back just 0 or 1.
    dontShow_->SetValue(showMessageSetting_ == 0);

    auto* content = new wxBoxSizer(wxVERTICAL);
    content->Add(question, 0, wxEXPAND | wxBOTTOM, Margin());
    content->Add(dontShow_);
    SetContent(content, ButtonRow(platwx::kButtonOk | platwx::kButtonCancel,
                                  plat::WxLiteral("はい(&Y)"), plat::WxLiteral("いいえ(&N)")));
    CentreOnParent();

    // Both answers share one handler, because wxDialog's own cancel handling would end the dialog
    // without storing the box.
    Bind(wxEVT_BUTTON, &CbootDLMsgDlg::OnButton, this, wxID_OK);
    Bind(wxEVT_BUTTON, &CbootDLMsgDlg::OnButton, this, wxID_CANCEL);
}

void CbootDLMsgDlg::OnButton(wxCommandEvent& event) {
    // Stored before EndModal, so the setting is up to date when ShowModal returns. The button's id
    // becomes the dialog's result.
    showMessageSetting_ = dontShow_->GetValue() ? 0 : 1;
    // Escape and the window's close box end the dialog as "no" through here too.
    EndModal(event.GetId());
}
