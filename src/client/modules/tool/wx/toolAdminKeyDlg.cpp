/*
 * Fetches the user's own administrator key once, while the dialog is built, and shows it in a
 * read-only field. The copy button sends the field's text to the clipboard object passed in.
 */
#include "client/modules/tool/wx/toolAdminKeyDlg.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <string>

#include "client/modules/tool/share/toolAdminKeyCopy.h"
#include "components/sharevault/adminInfoParser.h"
#include "platform/wx/sjisWxText.h"

CtoolAdminKeyDlg::CtoolAdminKeyDlg(wxWindow* parent, plat::Clipboard& clipboard)
    : platwx::Dialog(parent, plat::WxLiteral("管理者キーの確認")), clipboard_(clipboard) {
    std::string own;
    // The result is not examined: if no key is written, own stays empty and so does the field.
    CadminInfoParser::GetOwnAdminInfoStr(&own);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    key_ = new wxTextCtrl(this, kIdKey, plat::WxFromSjis(own), wxDefaultPosition,
                          wxSize(FromDIP(260), -1), wxTE_READONLY);
    row->Add(key_, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, Gap());
    auto* copy = new wxButton(this, kIdCopy, plat::WxLiteral("コピー(&C)"));
    row->Add(copy, 0, wxALIGN_CENTER_VERTICAL);
    auto* content = new wxBoxSizer(wxVERTICAL);
    content->Add(new wxStaticText(this, wxID_ANY, plat::WxLiteral("管理者キー(&K)：")), 0, wxBOTTOM,
                 Gap());
    content->Add(row, 0, wxEXPAND);
    SetContent(content, ButtonRow(platwx::kButtonClose));
    CentreOnParent();
    copy->SetDefault();
    copy->SetFocus();

    // Button events travel up to the parent window, so the dialog can catch this one by its id.
    // OnCopy does not end the dialog.
    Bind(wxEVT_BUTTON, &CtoolAdminKeyDlg::OnCopy, this, kIdCopy);
}

void CtoolAdminKeyDlg::OnCopy(wxCommandEvent&) {
    CopyAdminKeyToClipboard(clipboard_, plat::SjisFromWx(key_->GetValue()));
}
