/*
 * Runs the rule status dialog for one finding as a single modal call. A CgcRuleStatus supplies the
 * view, hears of each click on the check box and receives the final setting. The result is 1 only
 * when the user confirms and Ok() succeeds; a failed Open(), a cancel or a failed Ok() gives 0.
 */
#include "client/modules/tool/wx/gcRuleStatusDlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "client/modules/gramcheck/gcRuleStatus.h"
#include "platform/wx/sjisWxText.h"

int RunGcRuleStatusDlg(wxWindow* parent, const DgcError& error) {
    CgcRuleStatus status(error);
    DgcRuleStatusView view;
    if (!status.Open(&view)) {
        return 0;
    }
    wxDialog dialog(parent, wxID_ANY, plat::WxLiteral("規則の状態"));
    auto* grid = new wxFlexGridSizer(2, wxSize(12, 6));
    auto addRow = [&](const char* label, int id, const wxString& value) {
        grid->Add(new wxStaticText(&dialog, wxID_ANY, plat::WxLiteral(label)));
        grid->Add(new wxStaticText(&dialog, id, value));
    };
    addRow("グループ:", 902, plat::WxFromSjis(view.groupName));
    addRow("規則:", 1002, plat::WxFromSjis(view.ruleName));
    if (view.described) {
        addRow("適用レベル:", 1007, wxString::Format("%u", static_cast<unsigned>(view.level)));
        addRow("グループ番号:", 1008, wxString::Format("%u", static_cast<unsigned>(view.group)));
    }
    auto* on = new wxCheckBox(&dialog, 1004, plat::WxLiteral("この規則でチェックする(&C)"));
    on->SetValue(view.on);
    // The lambda captures locals by reference, which holds because ShowModal() returns before they
    // go out of scope. SetValue() above sends no event, so only real clicks are reported.
    on->Bind(wxEVT_CHECKBOX, [&](wxCommandEvent&) { status.OnToggled(); });
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 0, wxALL, 10);
    top->Add(on, 0, wxLEFT | wxRIGHT, 10);
    top->Add(dialog.CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 10);
    dialog.SetSizerAndFit(top);
    dialog.CentreOnScreen();
    if (dialog.ShowModal() != wxID_OK) {
        return 0;
    }
    return status.Ok(on->GetValue()) ? 1 : 0;
}
