#include "client/modules/file/wx/fileFilterScriptDlg.h"

#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "client/modules/file/wx/fileWxText.h"

namespace {

wxChoice* AddRow(wxWindow* parent, wxFlexGridSizer* grid, const char* label, int labelId,
                 int choiceId, const std::vector<std::string>& names, int selection) {
    grid->Add(new wxStaticText(parent, labelId, wxString::FromUTF8(label)), 0,
              wxALIGN_CENTER_VERTICAL);
    auto* choice = new wxChoice(parent, choiceId);
    for (const std::string& name : names) {
        choice->Append(FileWxText(name));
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
    : wxDialog(parent, wxID_ANY, title) {
    auto* grid = new wxFlexGridSizer(2, wxSize(8, 8));
    grid->AddGrowableCol(1);
    m_filter = AddRow(this, grid, "フィルタ(&F):", 6420, 6569, filters, filterChoice);
    m_script = AddRow(this, grid, "スクリプト(&S):", 6421, 6570, scripts, scriptChoice);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 0, wxEXPAND | wxALL, 10);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 10);
    SetSizerAndFit(top);
    SetMinSize(wxSize(360, -1));
    Fit();
}

int CfileFilterScriptDlg::GetFilterChoice() const {
    return m_filter->GetSelection() < 0 ? 0 : m_filter->GetSelection();
}

int CfileFilterScriptDlg::GetScriptChoice() const {
    return m_script->GetSelection() < 0 ? 0 : m_script->GetSelection();
}
