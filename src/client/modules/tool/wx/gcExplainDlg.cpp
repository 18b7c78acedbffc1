/*
 * Joins the given lines into one text and shows it in a read-only, fixed-width view that does not
 * wrap, so the column layout of the lines is kept.
 */
#include "client/modules/tool/wx/gcExplainDlg.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "platform/wx/sjisWxText.h"

CgcExplainDlg::CgcExplainDlg(wxWindow* parent, const std::vector<std::string>& lines)
    : wxDialog(parent, wxID_ANY, plat::WxLiteral("説明")) {
    std::string text;
    for (const std::string& line : lines) {
        // The break goes before a line once there is text: "a", "b" becomes "a\nb", without a
        // trailing break.
        text += (text.empty() ? "" : "\n") + line;
    }
    auto* view = new wxTextCtrl(this, 3000, plat::WxFromSjis(text), wxDefaultPosition,
                                wxSize(560, 220), wxTE_MULTILINE | wxTE_READONLY | wxTE_DONTWRAP);
    view->SetFont(wxFont(wxFontInfo().Family(wxFONTFAMILY_TELETYPE)));
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(view, 1, wxEXPAND | wxALL, 10);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxBOTTOM | wxRIGHT, 10);
    SetSizerAndFit(top);
    view->SetFocus();
    CentreOnScreen();
}
