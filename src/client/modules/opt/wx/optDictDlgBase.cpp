/*
 * Supplies the common parts of the dictionary dialogs. A derived constructor adds its rows with
 * AddEdit and then calls FinishLayout, which puts the buttons below and ties OK to the virtual
 * OnOK. OnOK can then keep the dialog open with Refuse or end it with Accept.
 */
#include "client/modules/opt/wx/optDictDlgBase.h"

#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "platform/wx/sjisWxText.h"

CoptDictDlgBase::CoptDictDlgBase(wxWindow* parent, const char* title)
    : platwx::Dialog(parent, plat::WxLiteral(title)) {
    m_messageBox = [this](const wxString& text, const wxString& caption) {
        wxMessageBox(text, caption, wxOK | wxICON_EXCLAMATION, this);
    };
}

wxTextCtrl* CoptDictDlgBase::AddEdit(wxFlexGridSizer* grid, int id, const char* label) {
    auto* edit =
        new wxTextCtrl(this, id, wxEmptyString, wxDefaultPosition, wxSize(FromDIP(260), -1));
    grid->Add(new wxStaticText(this, wxID_ANY, plat::WxLiteral(label)), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(edit, 1, wxEXPAND);
    return edit;
}

void CoptDictDlgBase::FinishLayout(wxSizer* fields) {
    SetContent(fields, ButtonRow(platwx::kButtonOk | platwx::kButtonCancel));
    // The handler does not skip the event, so the default OK handling stays out and a refusing
    // OnOK keeps the dialog open.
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
