/*
 * Shows a table of words with their chosen renderings and edits the selected row through a fixed
 * list, a typed box or a popup menu. One row number indexes the option table, the list control and
 * m_copy.m_strText alike. Selecting a row refills the value boxes; a choice, typed text or menu
 * command then goes through SetRowValue, which updates the copy and the list together. Nothing
 * reaches m_pCurrent until SaveControls copies the whole record.
 */
#include "client/modules/opt/wx/optYakuModePage.h"

#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "client/modules/opt/sheet/optYakuModeTable.h"
#include "client/modules/opt/wx/optSheetRequest.h"
#include "platform/wx/sjisWxText.h"

namespace {

using plat::SjisFromWx;
using plat::WxFromSjis;
using plat::WxLiteral;

constexpr int kColumnValue = 2;

// Does no range check: callers pass a row below kTextCount, or one from SelectedRow after ruling
// out -1.
const DoptYakuRow& Row(int row) {
    return OptYakuModeTable()[static_cast<size_t>(row)];
}

// Keeps the table's order, because ApplyComboChoice uses a box's selection index directly as a
// candidate index.
wxArrayString Candidates(int row) {
    wxArrayString items;
    for (const std::string& candidate : Row(row).candidates) {
        items.Add(WxFromSjis(candidate));
    }
    return items;
}

}  // namespace

wxString CoptYakuModePage::GetCaption() const {
    return WxLiteral("訳の指定");
}

void CoptYakuModePage::CreateControls() {
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(new wxStaticText(this, kIdListLabel, WxLiteral("見出し語の一覧(&F)")), 0,
                wxLEFT | wxRIGHT | wxTOP, 8);
    list_ = new wxListCtrl(this, kIdList, wxDefaultPosition, wxSize(460, 300),
                           wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES);
    list_->AppendColumn(WxLiteral("品詞"), wxLIST_FORMAT_LEFT, 100);
    list_->AppendColumn(WxLiteral("単語"), wxLIST_FORMAT_LEFT, 150);
    list_->AppendColumn(WxLiteral("訳語"), wxLIST_FORMAT_LEFT, 200);
    column->Add(list_, 1, wxEXPAND | wxALL, 8);

    auto* values = new wxBoxSizer(wxHORIZONTAL);
    valueLabel_ = new wxStaticText(this, kIdValueLabel, WxLiteral("訳語(&Y):"));
    fixedValue_ = new wxChoice(this, kIdFixedValue, wxDefaultPosition, wxSize(260, -1));
    // Only one of the two value boxes is shown at a time, in the same place.
    typedValue_ = new wxComboBox(this, kIdTypedValue, wxEmptyString, wxDefaultPosition,
                                 wxSize(260, -1), 0, nullptr, wxCB_DROPDOWN);
    typedNote_ = new wxStaticText(this, kIdTypedNote, WxLiteral("（入力可）"));
    values->Add(valueLabel_, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    values->Add(fixedValue_, 0, wxALIGN_CENTER_VERTICAL);
    values->Add(typedValue_, 0, wxALIGN_CENTER_VERTICAL);
    values->Add(typedNote_, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 6);
    column->Add(values, 0, wxLEFT | wxRIGHT | wxBOTTOM, 8);
    SetSizer(column);

    list_->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent&) { RefreshValueControls(); });
    // Deselection is handled too, so that the value boxes are disabled when no row is left
    // selected.
    list_->Bind(wxEVT_LIST_ITEM_DESELECTED, [this](wxListEvent&) { RefreshValueControls(); });
    list_->Bind(wxEVT_LIST_ITEM_RIGHT_CLICK, &CoptYakuModePage::OnRightClick, this);
    list_->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        // Skip lets the list carry out its own resizing as well.
        event.Skip();
        SizeColumns();
    });
    fixedValue_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { ApplyComboChoice(); });
    typedValue_->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) { ApplyComboChoice(); });
    typedValue_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { ApplyTypedValue(); });
    // The menu pops up on the list, and its command events travel up to the page. The range 3000
    // to 3014 leaves ids for 14 candidates, 3000 to 3013, before kCmdType.
    Bind(
        wxEVT_MENU, [this](wxCommandEvent& event) { OnPopupCommand(event.GetId()); },
        kCmdFirstCandidate, kCmdType);
}

void CoptYakuModePage::SizeColumns() {
    const int width = list_->GetClientSize().GetWidth();
    if (width <= 0) {
        return;
    }
    list_->SetColumnWidth(0, width * 22 / 100);
    list_->SetColumnWidth(1, width * 33 / 100);
    // The last column takes what the rounded-down shares leave, so the columns fill the list
    // exactly. A width of 455 gives 100, 150 and 205.
    list_->SetColumnWidth(2, width - width * 22 / 100 - width * 33 / 100);
}

void CoptYakuModePage::ShowData() {
    list_->DeleteAllItems();
    for (int row = 0; row < CoptPartData::kTextCount; ++row) {
        list_->InsertItem(row,
                          OptYakuRowStartsGroup(row) ? WxFromSjis(Row(row).group) : wxString());
        list_->SetItem(row, 1, WxFromSjis(Row(row).headword));
        list_->SetItem(row, kColumnValue, WxFromSjis(m_copy.m_strText[static_cast<size_t>(row)]));
    }
    if (!IsInitialized()) {
        // The page opens on its first row.
        list_->SetItemState(0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                            wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    }
    // On a reload the cleared list has no selected row, so this call puts the value boxes into
    // their disabled state.
    RefreshValueControls();
}

// Returns -1 before the controls exist as well as when nothing is selected, so callers need one
// test only.
int CoptYakuModePage::SelectedRow() const {
    if (list_ == nullptr) {
        return -1;
    }
    const long row = list_->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    return row >= 0 && row < CoptPartData::kTextCount ? static_cast<int>(row) : -1;
}

void CoptYakuModePage::RefreshValueControls() {
    // Every branch must reach the reset at the end: an early return would leave the flag set, and
    // ApplyComboChoice and ApplyTypedValue would then ignore the user.
    refreshing_ = true;
    const int row = SelectedRow();
    if (row < 0) {
        fixedValue_->Clear();
        fixedValue_->Show();
        fixedValue_->Disable();
        typedValue_->Hide();
        typedValue_->Disable();
        valueLabel_->Disable();
        typedNote_->Disable();
    } else if (Row(row).editable) {
        typedValue_->Set(Candidates(row));
        fixedValue_->Hide();
        fixedValue_->Disable();
        typedValue_->Show();
        typedValue_->Enable();
        // The text is set after the candidates, since an editable row may hold a value that is not
        // among them.
        typedValue_->ChangeValue(WxFromSjis(m_copy.m_strText[static_cast<size_t>(row)]));
        valueLabel_->Enable();
        typedNote_->Enable();
    } else {
        fixedValue_->Set(Candidates(row));
        fixedValue_->Show();
        fixedValue_->Enable();
        typedValue_->Hide();
        typedValue_->Disable();
        // The row stores text, not an index, so the position is looked up among the candidates.
        fixedValue_->SetSelection(
            OptYakuCandidateIndex(row, m_copy.m_strText[static_cast<size_t>(row)]));
        valueLabel_->Enable();
        typedNote_->Disable();
    }
    refreshing_ = false;
    // The two boxes swap visibility, so the sizer must place the shown one again.
    Layout();
}

void CoptYakuModePage::SetRowValue(int row, const std::string& value) {
    m_copy.m_strText[static_cast<size_t>(row)] = value;
    list_->SetItem(row, kColumnValue, WxFromSjis(value));
}

void CoptYakuModePage::ApplyComboChoice() {
    const int row = SelectedRow();
    if (row < 0 || refreshing_) {
        return;
    }
    const int choice =
        Row(row).editable ? typedValue_->GetSelection() : fixedValue_->GetSelection();
    // A box without a selection reports a negative index; the row then keeps its value.
    if (choice < 0 || choice >= static_cast<int>(Row(row).candidates.size())) {
        return;
    }
    // The value comes from the table in Shift-JIS, so it needs no conversion back from the box.
    SetRowValue(row, Row(row).candidates[static_cast<size_t>(choice)]);
}

void CoptYakuModePage::ApplyTypedValue() {
    const int row = SelectedRow();
    if (row < 0 || refreshing_ || !Row(row).editable) {
        return;
    }
    const std::string typed = SjisFromWx(typedValue_->GetValue());
    const std::string value = OptCleanTypedYaku(typed);
    // If cleaning leaves nothing of what was typed, the box is emptied to match the row. Otherwise
    // the box keeps the typed text while the row takes the cleaned one, so the two may differ.
    // ChangeValue raises no text event, so this method does not re-enter itself.
    if (value.empty() && !typed.empty()) {
        typedValue_->ChangeValue(wxString());
    }
    SetRowValue(row, value);
}

std::unique_ptr<wxMenu> CoptYakuModePage::BuildPopupMenu(int row) const {
    if (row < 0 || row >= CoptPartData::kTextCount) {
        return nullptr;
    }
    auto menu = std::make_unique<wxMenu>();
    const auto& candidates = Row(row).candidates;
    for (size_t i = 0; i < candidates.size(); ++i) {
        wxMenuItem* item = menu->AppendCheckItem(kCmdFirstCandidate + static_cast<int>(i),
                                                 WxFromSjis(candidates[i]));
        // The tick goes by text comparison, so a typed value that equals no candidate leaves every
        // entry unticked.
        item->Check(candidates[i] == m_copy.m_strText[static_cast<size_t>(row)]);
    }
    if (Row(row).editable) {
        menu->AppendSeparator();
        menu->Append(kCmdType, WxLiteral("入力"));
    }
    return menu;
}

void CoptYakuModePage::OnRightClick(wxListEvent& event) {
    // A click outside the rows can give -1, for which BuildPopupMenu returns null.
    const int row = static_cast<int>(event.GetIndex());
    std::unique_ptr<wxMenu> menu = BuildPopupMenu(row);
    if (menu == nullptr) {
        return;
    }
    // The menu acts on the selected row, so the clicked row becomes it.
    list_->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                        wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    // PopupMenu returns once the menu is closed, so the menu outlives its use. The selection made
    // above has the value boxes hold this row's candidates, which OnPopupCommand relies on.
    list_->PopupMenu(menu.get(), event.GetPoint());
}

void CoptYakuModePage::OnPopupCommand(int id) {
    const int row = SelectedRow();
    if (row < 0) {
        return;
    }
    // Tested first, because kCmdType minus kCmdFirstCandidate is 14 and would otherwise be taken
    // for a candidate index.
    if (id == kCmdType) {
        if (Row(row).editable) {
            typedValue_->SetFocus();
            typedValue_->SelectAll();
        }
        return;
    }
    const int choice = id - kCmdFirstCandidate;
    if (choice < 0 || choice >= static_cast<int>(Row(row).candidates.size())) {
        return;
    }
    if (Row(row).editable) {
        typedValue_->SetSelection(choice);
    } else {
        fixedValue_->SetSelection(choice);
    }
    // Setting a selection in code raises no choice event, so the choice is applied by hand.
    ApplyComboChoice();
}

// The copy already holds each edit, so no control is read here.
void CoptYakuModePage::SaveControls() {
    if (m_pCurrent != nullptr) {
        *m_pCurrent = m_copy;
    }
}

bool CoptYakuModePage::OnKillActive() {
    // Only a negative answer keeps the page active; zero lets it go.
    return SendToSheet(kOptRequestCheckStyleName, 0) >= 0;
}
