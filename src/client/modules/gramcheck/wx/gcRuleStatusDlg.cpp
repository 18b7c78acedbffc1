/*
 * Shows the state of one rule and hands the two check boxes back after OK. CgcRuleStatus does the
 * work behind it: Open fills the view, OnToggled hears of clicks on the rule's box, and Ok takes
 * the final values. If Open fails no dialog appears, and after a cancel Ok is not called.
 */
#include "client/modules/gramcheck/wx/gcRuleStatusDlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "client/modules/gramcheck/gcRuleStatus.h"
#include "platform/wx/dialogWx.h"
#include "platform/wx/sjisWxText.h"

int RunGcRuleStatusDlg(wxWindow* parent, const DgcError& error) {
    CgcRuleStatus status(error);
    DgcRuleStatusView view;
    if (!status.Open(&view)) {
        return 0;
    }
    using enum EgcRuleStatusControl;
    platwx::Dialog dialog(parent, plat::WxLiteral("規則の状態"));
    auto* grid = new wxFlexGridSizer(2, wxSize(2 * dialog.Gap(), dialog.Gap()));
    auto addRow = [&](const char* label, EgcRuleStatusControl id, const wxString& value) {
        grid->Add(new wxStaticText(&dialog, wxID_ANY, plat::WxLiteral(label)));
        auto* shown = new wxStaticText(&dialog, static_cast<int>(id), wxEmptyString);
        // SetLabelText escapes "&", so a name containing one is shown in full and not read as a
        // mnemonic.
        shown->SetLabelText(value);
        grid->Add(shown);
    };
    addRow("グループ:", kGroup, plat::WxFromSjis(view.groupName));
    addRow("規則:", kRule, plat::WxFromSjis(view.ruleName));
    // Level and group number have rows only when the view marks the rule as described.
    if (view.described) {
        addRow("適用レベル:", kLevel, wxString::Format("%u", static_cast<unsigned>(view.level)));
        addRow("グループ番号:", kGroupNumber,
               wxString::Format("%u", static_cast<unsigned>(view.group)));
    }
    auto* release =
        new wxCheckBox(&dialog, static_cast<int>(kRelease), plat::WxLiteral("変更を確定する(&F)"));
    release->SetValue(view.release);
    auto* on = new wxCheckBox(&dialog, static_cast<int>(kOn),
                              plat::WxLiteral("この規則でチェックする(&C)"));
    on->SetValue(view.on);
    // The capture by reference holds because status is declared before the dialog and so outlives
    // it.
    on->Bind(wxEVT_CHECKBOX, [&](wxCommandEvent&) { status.OnToggled(); });
    auto* content = new wxBoxSizer(wxVERTICAL);
    content->Add(grid, 0, wxBOTTOM, dialog.Margin());
    content->Add(on, 0, wxBOTTOM, dialog.Gap());
    content->Add(release);
    dialog.SetContent(content, dialog.ButtonRow(platwx::kButtonOk | platwx::kButtonCancel));
    dialog.CentreOnScreen();
    if (dialog.ShowModal() != wxID_OK) {
        return 0;
    }
    // A false from Ok gives 0, the same result as a cancel.
    return status.Ok(release->GetValue(), on->GetValue()) ? 1 : 0;
}
