/*
 * Lets the user type an address, pick a stored web page or browse for a local file, all of which
 * end up as the text of one combo box. OK copies that text into m_url; nothing else sets it here.
 * The read-only field above shows the name of a page picked from the list.
 */
#include "client/modules/file/wx/fileUrlOpenDlg.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/filedlg.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/file/wx/fileCustomDlg.h"
#include "client/seams/quorinCommandIds.h"
#include "platform/wx/afterClickWx.h"
#include "platform/wx/fileChooserWx.h"
#include "platform/wx/sjisWxText.h"

CfileUrlOpenDlg::CfileUrlOpenDlg(wxWindow* parent, CdataAppParam& app)
    : platwx::Dialog(parent, plat::WxLiteral("URLを開く")), m_app(app) {
    m_pageName = new wxTextCtrl(this, kIdPageName, wxEmptyString, wxDefaultPosition,
                                FromDIP(wxSize(420, -1)), wxTE_READONLY);
    m_address = new wxComboBox(this, kIdAddress, wxEmptyString, wxDefaultPosition,
                               FromDIP(wxSize(420, -1)));
    std::string url;
    // Reads stored pages until GetWebPage returns 0. Each address is appended in order, so row i
    // of the list is web page i; sorting or skipping entries would break the name lookup below.
    for (int i = 0; m_app.GetWebPage(&url, 1, i) != 0; ++i) {
        m_address->Append(plat::WxFromSjis(url));
    }
    m_address->SetValue("http://");
    m_address->SetInsertionPointEnd();
    m_address->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) {
        std::string name;
        // The second argument picks the part: 0 fetches the name here, 1 fetched the address in
        // the loop above.
        m_app.GetWebPage(&name, 0, m_address->GetSelection());
        m_pageName->SetValue(plat::WxFromSjis(name));
    });
    auto* browse = new wxButton(this, wxID_ANY, plat::WxLiteral("参照(&B)..."));
    platwx::BindAfterClick(*browse, browse->GetId(), [this] {
        wxFileDialog files(this, plat::WxLiteral("開く"), wxEmptyString, wxEmptyString,
                           FileDialogWildcard(m_app.GetFileDialogFilter(kCmdNewWebWindow, -1)),
                           wxFD_OPEN | wxFD_FILE_MUST_EXIST);
        if (platwx::ShowFileChooser(files) == wxID_OK) {
            // The path goes in as it is, without a scheme in front. SetValue sends no
            // wxEVT_COMBOBOX, so the page name of an earlier pick has to be cleared by hand.
            m_address->SetValue(files.GetPath());
            m_pageName->Clear();
        }
    });
    auto* address = new wxBoxSizer(wxHORIZONTAL);
    address->Add(m_address, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, Gap());
    address->Add(browse, 0, wxALIGN_CENTER_VERTICAL);
    auto* content = new wxBoxSizer(wxVERTICAL);
    content->Add(m_pageName, 0, wxEXPAND | wxBOTTOM, Margin());
    content->Add(address, 0, wxEXPAND);
    SetContent(content,
               ButtonRow(platwx::kButtonOk | platwx::kButtonCancel, plat::WxLiteral("開く(&O)")));
    m_address->SetFocus();
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent& event) {
            // Reads the text, not the selection, so typed addresses count as well; Skip then lets
            // the dialog close with wxID_OK.
            m_url = plat::SjisFromWx(m_address->GetValue());
            event.Skip();
        },
        wxID_OK);
}
