/*
 * Shows the core's state in the controls and passes the user's choices back to it. A radio button
 * or condition box writes to the core and then calls ShowCore, which copies the core's answers
 * into the controls and rebuilds the list. List ticks go straight to the core, and filling_
 * separates the user's ticks from those FillList sets itself. OnOk lets the core decide whether
 * the dialog may close.
 */
#include "client/modules/cmd/wx/trmCollectEntryDlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include "platform/wx/sjisWxText.h"

namespace {

// One row per radio button. The row number is also the index into scopes_, which has room for
// three, so a new row needs a larger array there.
struct ScopeControl {
    int id;
    int scope;
    const char* label;
};
using TrmCollectIds = CtrmCollectEntryDlgCore;
constexpr ScopeControl kScopes[] = {
    {TrmCollectIds::kIdScopeAll, kTrmScopeAll, "すべての文(&A)"},
    {TrmCollectIds::kIdScopeCaret, kTrmScopeCaret, "カレント文(&C)"},
    {TrmCollectIds::kIdScopeSelection, kTrmScopeSelection, "選択されている文(&S)"}};

// The row number is the condition number given to the core and the index into conditions_. The
// loops run to kTrmConditions, so the table needs that many rows in the same order.
struct ConditionControl {
    int id;
    const char* label;
};
// In the order of EtrmCondition.
constexpr ConditionControl kConditions[] = {{TrmCollectIds::kIdNoLock, "ロック無し(&N)"},
                                            {TrmCollectIds::kIdTranslationLock, "翻訳ロック(&T)"},
                                            {TrmCollectIds::kIdUserLock, "ユーザーロック(&U)"},
                                            {TrmCollectIds::kIdBookmark, "ブックマーク(&B)"}};

}  // namespace

CtrmCollectEntryDlg::CtrmCollectEntryDlg(wxWindow* parent, CtrmCollectEntryDlgCore& core)
    : platwx::Dialog(parent, plat::WxLiteral("翻訳メモリ一括登録")), core_(core) {
    auto* scopeBox = new wxStaticBoxSizer(wxVERTICAL, this, plat::WxLiteral("登録対象"));
    for (size_t i = 0; i < std::size(kScopes); ++i) {
        // wxRB_GROUP on the first button starts the group and the later ones join it, so choosing
        // one clears the others.
        scopes_[i] = new wxRadioButton(scopeBox->GetStaticBox(), kScopes[i].id,
                                       plat::WxLiteral(kScopes[i].label), wxDefaultPosition,
                                       wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
        scopeBox->Add(scopes_[i], 0, wxALL, Gap());
        // Copied to a local so that the handler keeps its own value after the loop has moved on.
        const int scope = kScopes[i].scope;
        scopes_[i]->Bind(wxEVT_RADIOBUTTON, [this, scope](wxCommandEvent&) {
            core_.SelectScope(scope);
            // The new scope may change which conditions and list controls are enabled, so all of
            // them are read from the core again.
            ShowCore();
        });
    }
    auto* conditionBox = new wxStaticBoxSizer(wxVERTICAL, this, plat::WxLiteral("条件"));
    for (int c = 0; c < kTrmConditions; ++c) {
        conditions_[c] = new wxCheckBox(conditionBox->GetStaticBox(), kConditions[c].id,
                                        plat::WxLiteral(kConditions[c].label));
        conditionBox->Add(conditions_[c], 0, wxALL, Gap());
        conditions_[c]->Bind(wxEVT_CHECKBOX, [this, c](wxCommandEvent& event) {
            core_.SetConditionChecked(c, event.IsChecked());
            ShowCore();
        });
    }
    list_ = new wxListCtrl(this, kIdList, wxDefaultPosition, FromDIP(wxSize(260, 160)),
                           wxLC_REPORT | wxLC_HRULES | wxLC_VRULES | wxLC_SINGLE_SEL);
    list_->EnableCheckBoxes();
    list_->AppendColumn(plat::WxLiteral("名称"), wxLIST_FORMAT_LEFT, FromDIP(236));
    // CheckItem in FillList can raise this event too; without the test, filling the list would
    // write back to the core while its items are being read. No refresh follows, as the control
    // already shows the user's tick.
    list_->Bind(wxEVT_LIST_ITEM_CHECKED, [this](wxListEvent& event) {
        if (!filling_) {
            core_.SetItemChecked(static_cast<size_t>(event.GetIndex()), true);
        }
    });
    list_->Bind(wxEVT_LIST_ITEM_UNCHECKED, [this](wxListEvent& event) {
        if (!filling_) {
            core_.SetItemChecked(static_cast<size_t>(event.GetIndex()), false);
        }
    });
    checkAll_ = new wxButton(this, kIdCheckAll, plat::WxLiteral("全選択(&L)"));
    uncheckAll_ = new wxButton(this, kIdUncheckAll, plat::WxLiteral("全解除(&R)"));
    // Changes the items in the core first, then rebuilds the rows from it, so the ticks shown come
    // from the core.
    checkAll_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        core_.CheckAllItems(true);
        FillList();
    });
    uncheckAll_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        core_.CheckAllItems(false);
        FillList();
    });

    auto* listButtons = new wxBoxSizer(wxHORIZONTAL);
    listButtons->Add(checkAll_, 0, wxRIGHT, Gap());
    listButtons->Add(uncheckAll_);
    auto* categories = new wxStaticBoxSizer(wxVERTICAL, this, plat::WxLiteral("ブックマーク分類"));
    categories->Add(list_, 1, wxEXPAND | wxALL, Gap());
    categories->Add(listButtons, 0, wxALIGN_RIGHT | wxALL, Gap());

    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(scopeBox, 0, wxEXPAND | wxBOTTOM, Gap());
    left->Add(conditionBox, 0, wxEXPAND);
    auto* body = new wxBoxSizer(wxHORIZONTAL);
    body->Add(left, 0, wxEXPAND | wxRIGHT, Margin());
    body->Add(categories, 1, wxEXPAND);
    SetContent(body, ButtonRow(platwx::kButtonOk | platwx::kButtonCancel));
    // The handler does not skip the event, so the standard closing on OK does not run and the
    // dialog stays open when the core refuses.
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnOk(); }, wxID_OK);
    ShowCore();
    FillList();
}

// Safe to call from the click handlers: SetValue on a radio button or check box sends no event, so
// this does not call itself again.
void CtrmCollectEntryDlg::ShowCore() {
    for (size_t i = 0; i < std::size(kScopes); ++i) {
        scopes_[i]->Enable(core_.IsScopeEnabled(kScopes[i].scope));
        scopes_[i]->SetValue(core_.GetShownScope() == kScopes[i].scope);
    }
    for (int c = 0; c < kTrmConditions; ++c) {
        conditions_[c]->Enable(core_.IsConditionEnabled(c));
        conditions_[c]->SetValue(core_.IsConditionChecked(c));
    }
    const bool list = core_.IsListEnabled();
    list_->Enable(list);
    checkAll_->Enable(list);
    uncheckAll_->Enable(list);
    FillList();
}

// Row i is always item i of the core, which is why the event handlers can pass the row index on as
// the item index. Rebuilding drops the selected row.
void CtrmCollectEntryDlg::FillList() {
    filling_ = true;
    list_->DeleteAllItems();
    const auto& items = core_.GetListItems();
    for (size_t i = 0; i < items.size(); ++i) {
        const long row = list_->InsertItem(static_cast<long>(i), plat::WxFromSjis(items[i].name));
        list_->CheckItem(row, core_.IsItemChecked(i));
    }
    filling_ = false;
}

// When the core refuses, focus may come back as an index into conditions_, not a control id: 2
// puts the focus on the user lock box. Left at -1, the focus stays where it is.
void CtrmCollectEntryDlg::OnOk() {
    int focus = -1;
    if (core_.Ok(&focus)) {
        EndDialog(wxID_OK);
        return;
    }
    if (focus >= 0) {
        conditions_[focus]->SetFocus();
    }
}
