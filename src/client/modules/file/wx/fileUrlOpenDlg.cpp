#include "client/modules/file/wx/fileUrlOpenDlg.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/file/wx/fileWxText.h"

CfileUrlOpenDlg::CfileUrlOpenDlg(wxWindow* parent, const CdataAppParam& app)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8("URLを開く")), m_app(app) {
    m_pageName = new wxTextCtrl(this, 6566, wxEmptyString, wxDefaultPosition, wxSize(420, -1),
                                wxTE_READONLY);
    m_address = new wxComboBox(this, 6565, wxEmptyString, wxDefaultPosition, wxSize(420, -1));
    std::string url;
    for (int i = 0; m_app.GetWebPage(&url, 1, i) != 0; ++i) {
        m_address->Append(FileWxText(url));
    }
    m_address->SetValue("http://");
    m_address->SetInsertionPointEnd();
    m_address->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) {
        std::string name;
        m_app.GetWebPage(&name, 0, m_address->GetSelection());
        m_pageName->SetValue(FileWxText(name));
    });
    auto* buttons = new wxStdDialogButtonSizer();
    buttons->AddButton(new wxButton(this, wxID_OK, wxString::FromUTF8("開く(&O)")));
    buttons->AddButton(new wxButton(this, wxID_CANCEL, wxString::FromUTF8("キャンセル")));
    buttons->Realize();
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(m_pageName, 0, wxEXPAND | wxALL, 8);
    top->Add(m_address, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
    top->Add(buttons, 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);
    m_address->SetFocus();
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent& event) {
            m_url = FileSjisText(m_address->GetValue());
            event.Skip();
        },
        wxID_OK);
}
