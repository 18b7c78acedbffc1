#include "client/modules/tool/wx/bootDLMsgDlg.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

CbootDLMsgDlg::CbootDLMsgDlg(wxWindow* parent, int& showMessageSetting)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8("共有ファイルの読み込み")),
      showMessageSetting_(showMessageSetting) {
    auto* question = new wxBoxSizer(wxHORIZONTAL);
    question->Add(new wxStaticBitmap(this, wxID_ANY,
                                     wxArtProvider::GetBitmap(wxART_QUESTION, wxART_MESSAGE_BOX)),
                  0, wxALL, 10);
    question->Add(
        new wxStaticText(this, wxID_ANY,
                         wxString::FromUTF8("再読み込みが必要な共有ファイルが見つかりました。"
                                            "\n読み込みを行いますか？")),
        1, wxALL | wxALIGN_CENTER_VERTICAL, 10);

    dontShow_ =
        new wxCheckBox(this, wxID_ANY, wxString::FromUTF8("このメッセージを表示しない(&M)"));
    dontShow_->SetValue(showMessageSetting_ == 0);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* yes = new wxButton(this, wxID_OK, wxString::FromUTF8("はい(&Y)"));
    buttons->Add(yes, 0, wxRIGHT, 8);
    buttons->Add(new wxButton(this, wxID_CANCEL, wxString::FromUTF8("いいえ(&N)")));
    yes->SetDefault();

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(question, 0, wxEXPAND);
    top->Add(dontShow_, 0, wxLEFT | wxRIGHT, 10);
    top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 10);
    SetSizerAndFit(top);
    CentreOnParent();

    Bind(wxEVT_BUTTON, &CbootDLMsgDlg::OnButton, this, wxID_OK);
    Bind(wxEVT_BUTTON, &CbootDLMsgDlg::OnButton, this, wxID_CANCEL);
}

void CbootDLMsgDlg::OnButton(wxCommandEvent& event) {
    showMessageSetting_ = dontShow_->GetValue() ? 0 : 1;
    // Escape and the window's close box end the dialog as "no" through here too.
    EndModal(event.GetId());
}
