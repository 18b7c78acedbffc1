#include "client/modules/file/wx/fileUrlOpenDlg.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/filedlg.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/file/wx/fileCustomDlg.h"
#include "client/modules/file/wx/fileWxText.h"
#include "client/quorinCommandIds.h"
#include "platform/wx/afterClickWx.h"

CfileUrlOpenDlg::CfileUrlOpenDlg(wxWindow* parent, CdataAppParam& app)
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
    auto* browse = new wxButton(this, wxID_ANY, wxString::FromUTF8("参照(&B)..."));
    platwx::BindAfterClick(*browse, browse->GetId(), [this] {
        wxFileDialog files(this, wxString::FromUTF8("開く"), wxEmptyString, wxEmptyString,
                           FileDialogWildcard(m_app.GetFileDialogFilter(kCmdNewWebWindow, -1)),
                           wxFD_OPEN | wxFD_FILE_MUST_EXIST);
        if (files.ShowModal() == wxID_OK) {
            m_address->SetValue(files.GetPath());
            m_pageName->Clear();
        }
    });
    auto* address = new wxBoxSizer(wxHORIZONTAL);
    address->Add(m_address, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    address->Add(browse, 0, wxALIGN_CENTER_VERTICAL);
    auto* buttons = new wxStdDialogButtonSizer();
    auto* open = new wxButton(this, wxID_OK, wxString::FromUTF8("開く(&O)"));
    open->SetDefault();
    buttons->AddButton(open);
    buttons->AddButton(new wxButton(this, wxID_CANCEL, wxString::FromUTF8("キャンセル")));
    buttons->Realize();
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(m_pageName, 0, wxEXPAND | wxALL, 8);
    top->Add(address, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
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
