/*
 * Joins the given lines into one read-only text view, in a fixed-width font and without wrapping
 * so that columns and line ends stay as they came.
 */
#include "client/modules/gramcheck/wx/gcExplainDlg.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "platform/wx/sjisWxText.h"

CgcExplainDlg::CgcExplainDlg(wxWindow* parent, const std::vector<std::string>& lines)
    : platwx::Dialog(parent, plat::WxLiteral("説明")) {
    std::string text;
    // The break goes before a line, not after it, so the text does not end in an empty line.
    for (const std::string& line : lines) {
        text += (text.empty() ? "" : "\n") + line;
    }
    auto* view =
        new wxTextCtrl(this, kIdText, plat::WxFromSjis(text), wxDefaultPosition,
                       FromDIP(wxSize(560, 220)), wxTE_MULTILINE | wxTE_READONLY | wxTE_DONTWRAP);
    view->SetFont(wxFont(wxFontInfo().Family(wxFONTFAMILY_TELETYPE)));
    auto* content = new wxBoxSizer(wxVERTICAL);
    content->Add(view, 1, wxEXPAND);
    SetContent(content, ButtonRow(platwx::kButtonOk | platwx::kButtonCancel));
    view->SetFocus();
    CentreOnScreen();
}
