/*
 * Lays out two labelled drop-down lists and hands back the chosen positions as indexes into the
 * name lists the caller passed in. The dialog keeps no copy of those lists, so the caller must map
 * an index back with the same lists in the same order.
 */
#include "client/modules/file/wx/fileFilterScriptDlg.h"

#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "platform/wx/sjisWxText.h"

namespace {

// The label and the list become children of parent, which destroys them. A remembered selection
// that no longer fits falls back to the first entry: with three names, 2 is kept, while 3 or -1
// becomes 0.
wxChoice* AddRow(wxWindow* parent, wxFlexGridSizer* grid, const char* label, int labelId,
                 int choiceId, const std::vector<std::string>& names, int selection) {
    grid->Add(new wxStaticText(parent, labelId, plat::WxLiteral(label)), 0,
              wxALIGN_CENTER_VERTICAL);
    auto* choice = new wxChoice(parent, choiceId);
    for (const std::string& name : names) {
        choice->Append(plat::WxFromSjis(name));
    }
    choice->SetSelection(selection >= 0 && selection < static_cast<int>(names.size()) ? selection
                                                                                      : 0);
    grid->Add(choice, 1, wxEXPAND);
    return choice;
}

}  // namespace

CfileFilterScriptDlg::CfileFilterScriptDlg(wxWindow* parent, const wxString& title,
                                           const std::vector<std::string>& filters,
                                           int filterChoice,
                                           const std::vector<std::string>& scripts,
                                           int scriptChoice)
    : platwx::Dialog(parent, title) {
    auto* grid = new wxFlexGridSizer(2, Gap(), Gap());
    grid->AddGrowableCol(1);
    m_filter =
        AddRow(this, grid, "フィルタ(&F):", kIdFilterLabel, kIdFilter, filters, filterChoice);
    m_script =
        AddRow(this, grid, "スクリプト(&S):", kIdScriptLabel, kIdScript, scripts, scriptChoice);
    SetContent(grid, ButtonRow(platwx::kButtonOk | platwx::kButtonCancel));
    // The minimum width goes in before Fit, which would otherwise shrink the dialog to its
    // contents; -1 leaves the height free.
    SetMinSize(FromDIP(wxSize(360, -1)));
    Fit();
}

// wxChoice reports -1 when nothing is selected; callers get 0 instead, never a negative index.
int CfileFilterScriptDlg::GetFilterChoice() const {
    return m_filter->GetSelection() < 0 ? 0 : m_filter->GetSelection();
}

int CfileFilterScriptDlg::GetScriptChoice() const {
    return m_script->GetSelection() < 0 ? 0 : m_script->GetSelection();
}
