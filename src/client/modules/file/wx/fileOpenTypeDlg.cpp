#include "client/modules/file/wx/fileOpenTypeDlg.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "client/modules/data/io/dataFileKind.h"
#include "client/modules/file/wx/fileWxText.h"

CfileOpenTypeDlg::CfileOpenTypeDlg(wxWindow* parent, const std::string& path)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8("翻訳種別が判定できません")) {
    std::string folder;
    std::string title;
    std::string extension;
    SplitFileTitle(path, folder, title, extension);
    SetTitle(GetTitle() + "(" + FileWxText(title + extension) + ")");
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(this, wxID_ANY, wxString::FromUTF8("翻訳種別を選択して下さい")), 0,
             wxALL, 10);
    // Neither is chosen at first: the user must say which.
    m_ej = new wxRadioButton(this, 6000, wxString::FromUTF8("ＥＪ (英→日)(&E)"), wxDefaultPosition,
                             wxDefaultSize, wxRB_GROUP);
    m_je = new wxRadioButton(this, 6001, wxString::FromUTF8("ＪＥ (日→英)(&J)"));
    m_ej->SetValue(false);
    m_je->SetValue(false);
    top->Add(m_ej, 0, wxLEFT | wxRIGHT, 20);
    top->Add(m_je, 0, wxLEFT | wxRIGHT | wxTOP, 20);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 10);
    SetSizerAndFit(top);
    Bind(wxEVT_BUTTON, &CfileOpenTypeDlg::OnOk, this, wxID_OK);
}

void CfileOpenTypeDlg::OnOk(wxCommandEvent& event) {
    m_direction = m_ej->GetValue() ? 0 : m_je->GetValue() ? 1 : -1;
    if (m_direction < 0) {
        wxMessageBox(wxString::FromUTF8("翻訳種別が選択されていません。"), GetTitle(),
                     wxOK | wxICON_WARNING, this);
        return;
    }
    event.Skip();
}
