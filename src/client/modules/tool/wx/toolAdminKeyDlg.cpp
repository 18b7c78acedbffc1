#include "client/modules/tool/wx/toolAdminKeyDlg.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <string>

#include "client/modules/tool/share/toolAdminKeyCopy.h"
#include "components/sharevault/adminInfoParser.h"
#include "platform/codePage.h"

namespace {

wxString U(const char* utf8) {
    return wxString::FromUTF8(utf8);
}

}  // namespace

CtoolAdminKeyDlg::CtoolAdminKeyDlg(wxWindow* parent, plat::Clipboard& clipboard)
    : wxDialog(parent, wxID_ANY, U("管理者キーの確認")), clipboard_(clipboard) {
    std::string own;
    CadminInfoParser::GetOwnAdminInfoStr(&own);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(this, wxID_ANY, U("管理者キー(&K)：")), 0, wxLEFT | wxRIGHT | wxTOP,
             10);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    key_ = new wxTextCtrl(this, kIdKey, wxString::FromUTF8(plat::Utf8FromSjis(own)),
                          wxDefaultPosition, wxSize(FromDIP(260), -1), wxTE_READONLY);
    row->Add(key_, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    auto* copy = new wxButton(this, kIdCopy, U("コピー(&C)"));
    row->Add(copy, 0, wxALIGN_CENTER_VERTICAL);
    top->Add(row, 0, wxEXPAND | wxALL, 10);
    top->Add(new wxButton(this, wxID_CANCEL, U("閉じる")), 0,
             wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizerAndFit(top);
    CentreOnParent();
    copy->SetDefault();
    copy->SetFocus();

    Bind(wxEVT_BUTTON, &CtoolAdminKeyDlg::OnCopy, this, kIdCopy);
}

void CtoolAdminKeyDlg::OnCopy(wxCommandEvent&) {
    CopyAdminKeyToClipboard(clipboard_, plat::SjisFromUtf8(key_->GetValue().utf8_string()));
}
