#include "client/modules/opt/wx/optDictDlgBase.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "platform/wx/sjisWxText.h"

CoptDictDlgBase::CoptDictDlgBase(wxWindow* parent, const char* title)
    : wxDialog(parent, wxID_ANY, plat::WxLiteral(title)) {
    m_messageBox = [this](const wxString& text, const wxString& caption) {
        wxMessageBox(text, caption, wxOK | wxICON_EXCLAMATION, this);
    };
}

wxTextCtrl* CoptDictDlgBase::AddEdit(wxFlexGridSizer* grid, int id, const char* label) {
    auto* edit = new wxTextCtrl(this, id, wxEmptyString, wxDefaultPosition, wxSize(260, -1));
    grid->Add(new wxStaticText(this, wxID_ANY, plat::WxLiteral(label)), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(edit, 1, wxEXPAND);
    return edit;
}

void CoptDictDlgBase::FinishLayout(wxSizer* fields) {
    auto* buttons = new wxStdDialogButtonSizer();
    buttons->AddButton(new wxButton(this, wxID_OK, plat::WxLiteral("OK")));
    buttons->AddButton(new wxButton(this, wxID_CANCEL, plat::WxLiteral("キャンセル")));
    buttons->Realize();
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(fields, 1, wxEXPAND | wxALL, 10);
    top->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    SetSizerAndFit(top);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
}

void CoptDictDlgBase::FocusAndSelect(wxTextCtrl* edit) {
    edit->SetFocus();
    edit->SelectAll();
}

void CoptDictDlgBase::Refuse(wxTextCtrl* edit, const std::string& text) {
    m_messageBox(plat::WxFromSjis(text), GetTitle());
    FocusAndSelect(edit);
}

void CoptDictDlgBase::Accept() {
    SetReturnCode(wxID_OK);
    EndDialog(wxID_OK);
}
