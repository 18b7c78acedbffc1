/*
 * Shows the encoding and direction the caller proposes and turns the user's answer into a code
 * page, a direction and an eight-bit flag. The constructor only builds the controls; ShowModal
 * fills them from the members, so the switches can still be set in between. The radio buttons
 * write the direction at once, whereas the remaining results are computed in OnOk. The getters
 * therefore give a consistent answer only after OK.
 */
#include "client/modules/file/wx/filePreOpenTypeDlg.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/data/io/dataCodePage.h"
#include "client/seams/quorinCommandIds.h"
#include "platform/codePageConverter.h"
#include "platform/wx/sjisWxText.h"

CfilePreOpenTypeDlg::CfilePreOpenTypeDlg(wxWindow* parent, CdataAppParam& app, int direction,
                                         int codePage, CfileScriptListApi* scripts)
    : platwx::Dialog(parent, plat::WxLiteral("前処理操作")),
      m_app(app),
      m_memory(app, kCmdFileOpen),
      m_filters(app, false, scripts),
      m_direction(direction),
      m_codePage(codePage) {
    auto* content = new wxBoxSizer(wxVERTICAL);
    auto* encodingRow = new wxBoxSizer(wxHORIZONTAL);
    encodingRow->Add(new wxStaticText(this, kIdEncodingLabel, plat::WxLiteral("エンコード(&C):")),
                     0, wxALIGN_CENTER_VERTICAL | wxRIGHT, Gap());
    m_encoding = new wxChoice(this, kIdEncoding);
    // The position in this list is the only link to a code page: ShowModal and OnOk convert
    // between the two by index, so the names must stay in the order those lookups use.
    for (const std::string& name : GetReadingCodePageNames()) {
        m_encoding->Append(plat::WxFromSjis(name));
    }
    encodingRow->Add(m_encoding, 1);
    content->Add(encodingRow, 0, wxEXPAND | wxBOTTOM, Margin());
    auto* group = new wxStaticBoxSizer(wxVERTICAL, this, plat::WxLiteral("翻訳種別"));
    // The buttons are children of the static box, not of the dialog, as wxWidgets advises for
    // controls inside a wxStaticBoxSizer.
    m_ej = new wxRadioButton(group->GetStaticBox(), kIdEj, plat::WxLiteral("ＥＪ (英→日)(&E)"),
                             wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    m_je = new wxRadioButton(group->GetStaticBox(), kIdJe, plat::WxLiteral("ＪＥ (日→英)(&J)"));
    group->Add(m_ej, 0, wxALL, Gap());
    group->Add(m_je, 0, wxALL, Gap());
    content->Add(group, 0, wxEXPAND);
    SetContent(content, ButtonRow(platwx::kButtonOk | platwx::kButtonCancel));
    m_ej->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { m_direction = 0; });
    m_je->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { m_direction = 1; });
    Bind(wxEVT_BUTTON, &CfilePreOpenTypeDlg::OnOk, this, wxID_OK);
}

int CfilePreOpenTypeDlg::ShowModal() {
    // Setting the controls from code sends no radio button event, so m_direction is not changed
    // here. A disabled control still shows the value that will be used.
    m_encoding->SetSelection(GetReadingCodePageIndex(m_codePage));
    m_encoding->Enable(m_encodingSwitch);
    (m_direction == 1 ? m_je : m_ej)->SetValue(true);
    m_ej->Enable(m_directionSwitch);
    m_je->Enable(m_directionSwitch);
    return platwx::Dialog::ShowModal();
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
    // Uses the code page just read from the list, so it must follow that assignment. Direction 0
    // with US-ASCII gives 0; direction 1 with US-ASCII, or direction 0 with another encoding,
    // gives 1.
    m_eightBit = (m_direction == 0 && m_codePage == plat::kCodePageAscii) ? 0 : 1;
    event.Skip();
}
