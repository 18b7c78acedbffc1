/*
 * Runs the modeless sheet in which the user shows, hides and rearranges the toolbars. The lists
 * are views of layout_: an edit goes to the layout first, then Changed tells the host and refills
 * the bar's list from the layout. Row numbers double as indexes into the layout, the groups and
 * kBars, so the lists must keep the order of their sources. Selections set by code send no events,
 * which is why the fill methods call UpdateButtons themselves.
 */
#include "client/wx/app/quorinToolbarSheet.h"

#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/stattext.h>

#include <algorithm>

#include "client/app/quorinToolBarButtons.h"
#include "client/app/quorinToolbarLayout.h"
#include "platform/codePage.h"
#include "platform/wx/sjisWxText.h"

namespace {

// Must stand in the order of CquorinToolbarLayout::kBars, because the rows made from these names
// are used as indexes into it.
constexpr const char* kBarNames[] = {"標準", "翻訳", "翻訳メモリ"};

// Id 0 is the separator. An unknown id gives an empty text instead of being left out, so that rows
// and button positions stay in step.
wxString ButtonText(int id) {
    if (id == 0) {
        return plat::WxLiteral("――――（区切り）");
    }
    const DquorinToolButton* button = QuorinToolButtonOf(id);
    return button != nullptr ? plat::WxLiteral(button->tip) : wxString();
}

wxButton* Button(wxWindow* parent, const char* label) {
    return new wxButton(parent, wxID_ANY, plat::WxLiteral(label));
}

}  // namespace

CquorinToolbarSheet::CquorinToolbarSheet(wxWindow* parent, CquorinToolbarLayout& layout,
                                         bool ipxEdition, Dhost host)
    : platwx::Dialog(parent, plat::WxLiteral("ツールバーのユーザー設定"),
                     wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      layout_(layout),
      host_(std::move(host)) {
    auto* book = new wxNotebook(this, wxID_ANY);
    book->AddPage(BuildBarsPage(book), plat::WxLiteral("ツールバー"));
    // The true makes the commands page the one shown at the start.
    book->AddPage(BuildCommandsPage(book, ipxEdition), plat::WxLiteral("コマンド"), true);
    auto* content = new wxBoxSizer(wxVERTICAL);
    content->Add(book, 1, wxEXPAND);
    SetContent(content, ButtonRow(platwx::kButtonClose));
    // Modeless: Close and Escape end the sheet here, not a modal loop.
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Close(); }, wxID_CANCEL);
    // The host is told before the window goes, so that it can drop its pointer to the sheet.
    // Destroy frees the object, so the sheet has to be created with new.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) {
        host_.closed();
        Destroy();
    });
    // Both pages must exist by now, because UpdateButtons, which ends either call, reads the lists
    // of both sides of the commands page.
    FillGroup();
    FillBar(-1);
}

wxWindow* CquorinToolbarSheet::BuildBarsPage(wxNotebook* book) {
    auto* page = new wxPanel(book);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(page, wxID_ANY, plat::WxLiteral("ツールバー(&B):")), 0,
               wxLEFT | wxTOP | wxRIGHT, Margin());
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    shownBars_ = new wxCheckListBox(page, wxID_ANY);
    for (const char* name : kBarNames) {
        shownBars_->Append(plat::WxLiteral(name));
    }
    // Gives the reset button a bar to work on from the start.
    shownBars_->SetSelection(0);
    row->Add(shownBars_, 1, wxEXPAND | wxRIGHT, Gap());
    auto* reset = Button(page, "リセット(&R)");
    row->Add(reset, 0);
    sizer->Add(row, 1, wxEXPAND | wxALL, Margin());
    page->SetSizer(sizer);
    ShowBarStates();
    shownBars_->Bind(wxEVT_CHECKLISTBOX, [this](wxCommandEvent& event) {
        // The event carries the row that was ticked or unticked, and the same number picks the
        // bar: row 1 is kBars[1].
        const int bar = CquorinToolbarLayout::kBars[static_cast<size_t>(event.GetInt())];
        host_.showBar(bar, shownBars_->IsChecked(static_cast<unsigned>(event.GetInt())));
    });
    reset->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnReset(); });
    return page;
}

wxWindow* CquorinToolbarSheet::BuildCommandsPage(wxNotebook* book, bool ipxEdition) {
    auto* page = new wxPanel(book);
    auto* columns = new wxBoxSizer(wxHORIZONTAL);

    auto* groups = new wxBoxSizer(wxVERTICAL);
    groups->Add(new wxStaticText(page, wxID_ANY, plat::WxLiteral("分類(&G):")), 0, wxBOTTOM, Gap());
    groupList_ = new wxListBox(page, wxID_ANY, wxDefaultPosition, FromDIP(wxSize(120, 220)));
    for (const DquorinToolbarGroup& group : QuorinToolbarGroups(ipxEdition)) {
        groupList_->Append(plat::WxLiteral(group.name));
        // Grows in step with groupList_, so the row of a group is also its index here.
        groups_.push_back(group.buttons);
    }
    groupList_->SetSelection(0);
    groups->Add(groupList_, 1, wxEXPAND);
    columns->Add(groups, 0, wxEXPAND | wxRIGHT, Gap());

    auto* offered = new wxBoxSizer(wxVERTICAL);
    offered->Add(new wxStaticText(page, wxID_ANY, plat::WxLiteral("ボタン(&C):")), 0, wxBOTTOM,
                 Gap());
    offered_ = new wxListBox(page, wxID_ANY, wxDefaultPosition, FromDIP(wxSize(200, 220)));
    offered->Add(offered_, 1, wxEXPAND);
    columns->Add(offered, 1, wxEXPAND | wxRIGHT, Gap());

    auto* actions = new wxBoxSizer(wxVERTICAL);
    actions->AddStretchSpacer();
    auto* add = Button(page, "追加(&A) →");
    auto* separator = Button(page, "区切り(&S) →");
    auto* remove = Button(page, "← 削除(&D)");
    auto* up = Button(page, "上へ(&U)");
    auto* down = Button(page, "下へ(&N)");
    for (wxButton* button : {add, separator, remove, up, down}) {
        actions->Add(button, 0, wxEXPAND | wxBOTTOM, Gap());
    }
    actions->AddStretchSpacer();
    columns->Add(actions, 0, wxEXPAND | wxRIGHT, Gap());
    // Only these four are remembered, since UpdateButtons switches them on and off. The separator
    // button stays enabled.
    add_ = add;
    remove_ = remove;
    up_ = up;
    down_ = down;

    auto* bar = new wxBoxSizer(wxVERTICAL);
    bar->Add(new wxStaticText(page, wxID_ANY, plat::WxLiteral("ツールバー(&T):")), 0, wxBOTTOM,
             Gap());
    barChoice_ = new wxChoice(page, wxID_ANY);
    for (const char* name : kBarNames) {
        barChoice_->Append(plat::WxLiteral(name));
    }
    barChoice_->SetSelection(0);
    bar->Add(barChoice_, 0, wxEXPAND | wxBOTTOM, Gap());
    onBar_ = new wxListBox(page, wxID_ANY, wxDefaultPosition, FromDIP(wxSize(200, 190)));
    bar->Add(onBar_, 1, wxEXPAND);
    columns->Add(bar, 1, wxEXPAND);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(columns, 1, wxEXPAND | wxALL, Margin());
    page->SetSizer(sizer);

    groupList_->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { FillGroup(); });
    offered_->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { UpdateButtons(); });
    offered_->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { OnAdd(); });
    // Another bar starts without a chosen button, so additions go to its end until a row is
    // picked.
    barChoice_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { FillBar(-1); });
    onBar_->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { UpdateButtons(); });
    add->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAdd(); });
    separator->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSeparator(); });
    remove->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnRemove(); });
    up->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnMove(-1); });
    down->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnMove(1); });
    return page;
}

// With nothing chosen GetSelection gives -1, which as a size_t would be a huge index; the first
// bar is taken instead.
int CquorinToolbarSheet::ChosenBar() const {
    return CquorinToolbarLayout::kBars[static_cast<size_t>(
        std::max(barChoice_->GetSelection(), 0))];
}

void CquorinToolbarSheet::FillGroup() {
    offered_->Clear();
    const int group = groupList_->GetSelection();
    if (group != wxNOT_FOUND) {
        // Rows are added in the order of the ids, so row n stands for groups_[group][n];
        // UpdateButtons and OnAdd rely on this.
        for (int id : groups_[static_cast<size_t>(group)]) {
            offered_->Append(ButtonText(id));
        }
        offered_->SetSelection(0);
    }
    UpdateButtons();
}

// chosen is the row to select after refilling. A value outside the list, such as -1, leaves no row
// selected.
void CquorinToolbarSheet::FillBar(int chosen) {
    onBar_->Clear();
    for (int id : layout_.Buttons(ChosenBar())) {
        onBar_->Append(ButtonText(id));
    }
    if (chosen >= 0 && chosen < static_cast<int>(onBar_->GetCount())) {
        onBar_->SetSelection(chosen);
    }
    UpdateButtons();
}

// Call this after the layout has been changed: the host acts on the new layout, and FillBar reads
// it again.
void CquorinToolbarSheet::Changed(int chosen) {
    host_.barsChanged();
    FillBar(chosen);
}

void CquorinToolbarSheet::UpdateButtons() {
    const int onBar = onBar_->GetSelection();
    const int count = static_cast<int>(onBar_->GetCount());
    // A button the bar holds, or a box that stands on a bar, is not added.
    const int group = groupList_->GetSelection();
    const int offered = offered_->GetSelection();
    // The selection tests come first, because either index would be invalid without them when
    // CanInsert is asked.
    add_->Enable(
        group != wxNOT_FOUND && offered != wxNOT_FOUND &&
        layout_.CanInsert(ChosenBar(),
                          groups_[static_cast<size_t>(group)][static_cast<size_t>(offered)]));
    remove_->Enable(onBar != wxNOT_FOUND);
    // The first row cannot go up, nor the last one down: with 5 rows, row 4 fails 4 + 1 < 5.
    up_->Enable(onBar != wxNOT_FOUND && onBar > 0);
    down_->Enable(onBar != wxNOT_FOUND && onBar + 1 < count);
}

void CquorinToolbarSheet::OnAdd() {
    const int group = groupList_->GetSelection();
    const int offered = offered_->GetSelection();
    // A double click in the offered list gets here even while the add button is disabled, so the
    // selections are tested again and Insert may still refuse the button.
    if (group == wxNOT_FOUND || offered == wxNOT_FOUND) {
        return;
    }
    const int id = groups_[static_cast<size_t>(group)][static_cast<size_t>(offered)];
    // Before the chosen button, else at the end.
    const int onBar = onBar_->GetSelection();
    // With row 2 chosen the new button becomes row 2 and the old one moves to row 3. The new
    // button is then selected, so the next one added goes in front of it.
    const size_t index =
        onBar == wxNOT_FOUND ? layout_.Buttons(ChosenBar()).size() : static_cast<size_t>(onBar);
    if (!layout_.Insert(ChosenBar(), index, id)) {
        return;
    }
    Changed(static_cast<int>(index));
}

void CquorinToolbarSheet::OnSeparator() {
    const int onBar = onBar_->GetSelection();
    const size_t index =
        onBar == wxNOT_FOUND ? layout_.Buttons(ChosenBar()).size() : static_cast<size_t>(onBar);
    // Id 0 is a separator, placed by the same rule as in OnAdd: before the chosen row, else at the
    // end.
    layout_.Insert(ChosenBar(), index, 0);
    Changed(static_cast<int>(index));
}

void CquorinToolbarSheet::OnRemove() {
    const int onBar = onBar_->GetSelection();
    if (onBar != wxNOT_FOUND && layout_.Remove(ChosenBar(), static_cast<size_t>(onBar))) {
        // The size is read after the removal. Of 5 buttons, removing row 1 selects the one that
        // moved up into row 1, removing row 4 selects row 3, and removing the only button gives
        // -1, no selection.
        Changed(std::min(onBar, static_cast<int>(layout_.Buttons(ChosenBar()).size()) - 1));
    }
}

void CquorinToolbarSheet::OnMove(int step) {
    const int onBar = onBar_->GetSelection();
    if (onBar != wxNOT_FOUND && layout_.Move(ChosenBar(), static_cast<size_t>(onBar), step)) {
        // The selection follows the moved button, so pressing the same button again carries it
        // further.
        Changed(onBar + step);
    }
}

void CquorinToolbarSheet::OnReset() {
    // Takes the highlighted row of the bars page, not the ticked ones. That bar need not be the
    // one chosen on the commands page, whose list is refilled in any case.
    const int chosen = shownBars_->GetSelection();
    if (chosen == wxNOT_FOUND) {
        return;
    }
    layout_.Reset(CquorinToolbarLayout::kBars[static_cast<size_t>(chosen)]);
    Changed(-1);
}

void CquorinToolbarSheet::ChooseOnBar(int bar, int id) {
    const std::vector<int>& buttons = layout_.Buttons(bar);
    const auto found = std::find(buttons.begin(), buttons.end(), id);
    const auto at =
        std::find(CquorinToolbarLayout::kBars.begin(), CquorinToolbarLayout::kBars.end(), bar);
    // If the bar is unknown or does not hold the button, the sheet stays as it was. For an id that
    // occurs more than once, such as a separator, the first one is taken.
    if (found == buttons.end() || at == CquorinToolbarLayout::kBars.end()) {
        return;
    }
    // Has to come before FillBar, which reads the bar from this choice. Setting it by code sends
    // no event, so the list must be refilled here.
    barChoice_->SetSelection(static_cast<int>(at - CquorinToolbarLayout::kBars.begin()));
    FillBar(static_cast<int>(found - buttons.begin()));
    onBar_->SetFocus();
}

void CquorinToolbarSheet::ShowBarStates() {
    for (size_t i = 0; i < CquorinToolbarLayout::kBars.size(); ++i) {
        // Only mirrors the host's state: ticking a row by code sends no event, so showBar is not
        // called in return.
        shownBars_->Check(static_cast<unsigned>(i),
                          host_.isBarShown(CquorinToolbarLayout::kBars[i]));
    }
}
