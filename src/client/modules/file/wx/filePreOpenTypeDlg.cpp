#include "client/modules/file/wx/filePreOpenTypeDlg.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/data/io/dataCodePage.h"
#include "client/modules/file/wx/fileWxText.h"
#include "client/quorinCommandIds.h"
#include "platform/codePageConverter.h"

CfilePreOpenTypeDlg::CfilePreOpenTypeDlg(wxWindow* parent, CdataAppParam& app, int direction,
                                         int codePage)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8("前処理操作")),
      m_app(app),
      m_memory(app, kCmdFileOpen),
      m_filters(app, false),
      m_direction(direction),
      m_codePage(codePage) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* encodingRow = new wxBoxSizer(wxHORIZONTAL);
    encodingRow->Add(new wxStaticText(this, 6529, wxString::FromUTF8("エンコード(&C):")), 0,
                     wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    m_encoding = new wxChoice(this, 6440);
    for (const std::string& name : GetReadingCodePageNames()) {
        m_encoding->Append(FileWxText(name));
    }
    encodingRow->Add(m_encoding, 1);
    top->Add(encodingRow, 0, wxEXPAND | wxALL, 10);
    auto* group = new wxStaticBoxSizer(wxVERTICAL, this, wxString::FromUTF8("翻訳種別"));
    m_ej = new wxRadioButton(group->GetStaticBox(), 6000, wxString::FromUTF8("ＥＪ (英→日)(&E)"),
                             wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    m_je = new wxRadioButton(group->GetStaticBox(), 6001, wxString::FromUTF8("ＪＥ (日→英)(&J)"));
    group->Add(m_ej, 0, wxALL, 4);
    group->Add(m_je, 0, wxALL, 4);
    top->Add(group, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 10);
    SetSizerAndFit(top);
    m_ej->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { m_direction = 0; });
    m_je->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { m_direction = 1; });
    Bind(wxEVT_BUTTON, &CfilePreOpenTypeDlg::OnOk, this, wxID_OK);
}

int CfilePreOpenTypeDlg::ShowModal() {
    m_encoding->SetSelection(GetReadingCodePageIndex(m_codePage));
    m_encoding->Enable(m_encodingSwitch);
    (m_direction == 1 ? m_je : m_ej)->SetValue(true);
    m_ej->Enable(m_directionSwitch);
    m_je->Enable(m_directionSwitch);
    return wxDialog::ShowModal();
}

void CfilePreOpenTypeDlg::OnOk(wxCommandEvent& event) {
    // The filter and script the open dialog last used apply here too.
    m_filters.Load(m_direction);
    const int filterChoice = m_memory.LoadFilterChoice();
    const int scriptChoice = m_memory.LoadScriptChoice();
    m_filterPath = m_filters.FilterPath(filterChoice);
    m_filterScriptPath = m_filters.GetFilterRunnerPath();
    m_scriptPath = m_filters.ScriptPath(scriptChoice);
    const int selection = m_encoding->GetSelection();
    m_codePage = GetReadingCodePageByIndex(selection);
    m_eightBit = (m_direction == 0 && m_codePage == plat::kCodePageAscii) ? 0 : 1;
    m_app.File().extractDefword = 0;
    event.Skip();
}
