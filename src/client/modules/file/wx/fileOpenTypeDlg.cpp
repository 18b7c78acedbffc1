/*
 * Asks for a translation direction with two radio buttons and refuses OK until one of them is set.
 * The answer is stored by the OK handler, not by the buttons, so GetDirection stays -1 until OK is
 * pressed with a choice made.
 */
#include "client/modules/file/wx/fileOpenTypeDlg.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "client/modules/data/io/dataFileKind.h"
#include "platform/wx/sjisWxText.h"

CfileOpenTypeDlg::CfileOpenTypeDlg(wxWindow* parent, const std::string& path)
    : platwx::Dialog(parent, plat::WxLiteral("翻訳種別が判定できません")) {
    // The file whose direction is asked for is named; the script command
    // asks with no file, and its title names none.
    if (!path.empty()) {
        // The title gets the name and extension without the folder: a file a.txt in any folder
        // adds "(a.txt)".
        std::string folder;
        std::string title;
        std::string extension;
        SplitFileTitle(path, folder, title, extension);
        SetTitle(GetTitle() + "(" + plat::WxFromSjis(title + extension) + ")");
    }
    auto* content = new wxBoxSizer(wxVERTICAL);
    content->Add(new wxStaticText(this, wxID_ANY, plat::WxLiteral("翻訳種別を選択して下さい")), 0,
                 wxBOTTOM, Margin());
    // Neither is chosen at first: the user must say which.
    m_ej = new wxRadioButton(this, kIdEj, plat::WxLiteral("ＥＪ (英→日)(&E)"), wxDefaultPosition,
                             wxDefaultSize, wxRB_GROUP);
    m_je = new wxRadioButton(this, kIdJe, plat::WxLiteral("ＪＥ (日→英)(&J)"));
    m_ej->SetValue(false);
    m_je->SetValue(false);
    content->Add(m_ej, 0, wxLEFT | wxRIGHT, 2 * Margin());
    content->Add(m_je, 0, wxLEFT | wxRIGHT | wxTOP, 2 * Margin());
    SetContent(content, ButtonRow(platwx::kButtonOk | platwx::kButtonCancel));
    Bind(wxEVT_BUTTON, &CfileOpenTypeDlg::OnOk, this, wxID_OK);
}

// Skip passes the event on to the standard OK handling, which closes the dialog. Returning without
// it after the warning keeps the dialog open, so wxID_OK is never reported with direction -1 from
// this handler.
void CfileOpenTypeDlg::OnOk(wxCommandEvent& event) {
    m_direction = m_ej->GetValue() ? 0 : m_je->GetValue() ? 1 : -1;
    if (m_direction < 0) {
        wxMessageBox(plat::WxLiteral("翻訳種別が選択されていません。"), GetTitle(),
                     wxOK | wxICON_WARNING, this);
        return;
    }
    event.Skip();
}
