/*
 * Builds a modal settings form over a working copy of the memory list and turns the user's edits
 * into results for the caller. The list control mirrors that copy row for row, so each button
 * handler maps the selected row straight to an entry. Creating a memory or operating on its file
 * goes out through the supplied actions, whose answer replaces the copy before the list is
 * refilled. A choice of registration target is only held in a map by source language until OK
 * hands it to the choose action. The three numbers stay in their spin controls until the caller
 * reads them through Values.
 */
#include "components/pellum400/wx/tmPreferenceDialog.h"

#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <algorithm>
#include <utility>

#include "platform/wx/afterClickWx.h"
#include "platform/wx/defaultButtonWx.h"
#include "platform/wx/sjisWxText.h"

namespace pellum {

CtmPreferenceDialog::CtmPreferenceDialog(wxWindow* parent, const TmPreferences& preferences,
                                         std::vector<TmMemoryInfo> memories, MemoryActions actions)
    : platwx::Dialog(parent, plat::WxLiteral("翻訳メモリの設定"),
                     wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      memories_(std::move(memories)),
      actions_(std::move(actions)) {
    auto* memoryBox = new wxStaticBoxSizer(wxVERTICAL, this, plat::WxLiteral("使用中の翻訳メモリ"));
    list_ = new wxListCtrl(memoryBox->GetStaticBox(), wxID_ANY, wxDefaultPosition,
                           FromDIP(wxSize(780, 140)), wxLC_REPORT | wxLC_SINGLE_SEL);
    list_->AppendColumn(plat::WxLiteral("名前"), wxLIST_FORMAT_LEFT, FromDIP(140));
    list_->AppendColumn(plat::WxLiteral("方向"), wxLIST_FORMAT_LEFT, FromDIP(60));
    list_->AppendColumn(plat::WxLiteral("種類"), wxLIST_FORMAT_LEFT, FromDIP(70));
    list_->AppendColumn(plat::WxLiteral("登録先"), wxLIST_FORMAT_CENTER, FromDIP(60));
    list_->AppendColumn(plat::WxLiteral("場所"), wxLIST_FORMAT_LEFT, FromDIP(440));
    // The place takes the rest of the list's width: a memory's path is the
    // longest text of a row.
    list_->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        int others = 0;
        for (int column = 0; column < 4; ++column) {
            others += list_->GetColumnWidth(column);
        }
        // The floor keeps the path readable in a small window. At 100% scaling the other columns
        // start at 140 + 60 + 70 + 60 = 330, so a client width of 770 gives the path 440, while
        // 500 would leave 170 and gives 220 instead, with the list scrolling sideways.
        list_->SetColumnWidth(4,
                              std::max(FromDIP(220), list_->GetClientSize().GetWidth() - others));
        // Lets the list control's own size handling run as well.
        event.Skip();
    });
    wxWindow* box = memoryBox->GetStaticBox();
    create_ = new wxButton(box, wxID_ANY, plat::WxLiteral("新規作成(&N)..."));
    choose_ = new wxButton(box, wxID_ANY, plat::WxLiteral("登録先にする(&R)"));
    operation_ = new wxButton(box, wxID_ANY, plat::WxLiteral("ファイル操作(&F)..."));
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(create_, 0, wxRIGHT, Gap());
    buttons->Add(choose_, 0, wxRIGHT, Gap());
    buttons->Add(operation_);
    memoryBox->Add(list_, 1, wxEXPAND | wxALL, Gap());
    memoryBox->Add(new wxStaticText(box, wxID_ANY,
                                    plat::WxLiteral("登録や取り込みの対訳は、方向ごとに登録先の"
                                                    "翻訳メモリに入ります。")),
                   0, wxLEFT | wxRIGHT, Gap());
    memoryBox->Add(buttons, 0, wxALIGN_RIGHT | wxALL, Gap());
    list_->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent&) { EnableRowButtons(); });
    list_->Bind(wxEVT_LIST_ITEM_DESELECTED, [this](wxListEvent&) { EnableRowButtons(); });
    // Enter means OK here, as elsewhere in the dialog; a double click on a
    // row opens its file operations.
    platwx::EnterPressesDefault(*list_);
    list_->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { OnFileOperation(); });
    operation_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnFileOperation(); });
    platwx::BindAfterClick(*create_, create_->GetId(), [this] { OnCreate(); });
    choose_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnChoose(); });
    // Filling ends by enabling or disabling operation_ and choose_, so it has to come after both
    // buttons are created.
    FillMemories();

    auto spin = [this](int low, int high, int value) {
        return new wxSpinCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                              wxSP_ARROW_KEYS, low, high, value);
    };
    paneMinScore_ = spin(TmPreferences::kMinScoreLow, 100, preferences.paneMinScore);
    runMinScore_ = spin(TmPreferences::kMinScoreLow, 100, preferences.runMinScore);
    paneRows_ = spin(1, TmPreferences::kMaxRows, preferences.paneRows);
    auto* grid = new wxFlexGridSizer(2, wxSize(2 * Gap(), Gap()));
    const std::pair<const char*, wxSpinCtrl*> rows[] = {
        {"一覧に表示する最低類似度 (%)", paneMinScore_},
        {"翻訳に使う最低類似度 (%)", runMinScore_},
        {"一覧に表示する件数", paneRows_}};
    for (const auto& [label, control] : rows) {
        grid->Add(new wxStaticText(this, wxID_ANY, plat::WxLiteral(label)), 0,
                  wxALIGN_CENTER_VERTICAL);
        grid->Add(control, 0, wxEXPAND);
    }
    auto* content = new wxBoxSizer(wxVERTICAL);
    content->Add(memoryBox, 1, wxEXPAND | wxBOTTOM, Margin());
    content->Add(grid);
    SetContent(content, ButtonRow(platwx::kButtonOk | platwx::kButtonCancel));
    list_->SetFocus();
}

// Rows are appended in the order of memories_, which keeps row n equal to memories_[n], as the
// button handlers assume; sorting the control alone would break that. Callers may pass a path that
// lives inside memories_, because the vector is not changed here. Stale choices are dropped first
// since Registered, used for each row's mark, reads them.
void CtmPreferenceDialog::FillMemories(const std::string& select) {
    // A chosen memory that a file operation moved or deleted is no choice.
    std::erase_if(chosen_, [this](const auto& choice) {
        return std::none_of(memories_.begin(), memories_.end(), [&](const TmMemoryInfo& memory) {
            return memory.path == choice.second;
        });
    });
    list_->DeleteAllItems();
    long selected = -1;
    for (const TmMemoryInfo& memory : memories_) {
        const long row = list_->InsertItem(list_->GetItemCount(), plat::WxFromSjis(memory.name));
        list_->SetItem(row, 1,
                       plat::WxLiteral(memory.sourceLanguage == kTmLangEnglish ? "英日" : "日英"));
        list_->SetItem(row, 2, plat::WxLiteral(memory.user ? "ユーザー" : "追加"));
        list_->SetItem(row, 3, Registered(memory) ? plat::WxLiteral("○") : wxString());
        list_->SetItem(row, 4, plat::WxFromSjis(memory.path));
        // A match on select wins wherever it stands. If row 0 is registered and row 2 is the one
        // asked for, selected goes from 0 to 2; once it is set, a later registered row no longer
        // replaces it.
        if (memory.path == select || (selected < 0 && Registered(memory))) {
            selected = row;
        }
    }
    if (selected < 0 && list_->GetItemCount() > 0) {
        selected = 0;
    }
    if (selected >= 0) {
        list_->SetItemState(selected, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                            wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
        list_->EnsureVisible(selected);
    }
    // Needed even though selecting a row also triggers this: an empty list selects nothing, and
    // the buttons must still be disabled.
    EnableRowButtons();
}

// A pending choice overrides the stored flag for its whole direction. If A carries the flag and B
// of the same source language is chosen, B answers true and A false, so the list shows a single
// target before OK.
bool CtmPreferenceDialog::Registered(const TmMemoryInfo& memory) const {
    const auto choice = chosen_.find(memory.sourceLanguage);
    return choice == chosen_.end() ? memory.registration : choice->second == memory.path;
}

void CtmPreferenceDialog::EnableRowButtons() {
    const long row = SelectedRow();
    const bool chosen = row >= 0 && static_cast<size_t>(row) < memories_.size();
    operation_->Enable(chosen);
    // The test of chosen must come first, as row is -1 without a selection and must not be used as
    // an index.
    choose_->Enable(chosen && !Registered(memories_[static_cast<size_t>(row)]));
}

long CtmPreferenceDialog::SelectedRow() const {
    return list_->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
}

void CtmPreferenceDialog::OnFileOperation() {
    const long row = SelectedRow();
    if (row < 0 || static_cast<size_t>(row) >= memories_.size() || !actions_.fileOperation) {
        return;
    }
    // The action receives a reference into memories_; the vector is replaced only after the call
    // has returned, so the reference holds while it runs.
    memories_ = actions_.fileOperation(memories_[static_cast<size_t>(row)]);
    FillMemories();
}

void CtmPreferenceDialog::OnCreate() {
    if (!actions_.create) {
        return;
    }
    std::string made;
    bool forRegistration = false;
    memories_ = actions_.create(&made, &forRegistration);
    for (const TmMemoryInfo& memory : memories_) {
        // The choice is recorded only if the new memory appears in the returned list, which also
        // supplies the source language it is filed under.
        if (forRegistration && memory.path == made) {
            chosen_[memory.sourceLanguage] = made;
        }
    }
    FillMemories(made);
    list_->SetFocus();
}

void CtmPreferenceDialog::OnChoose() {
    const long row = SelectedRow();
    if (row < 0 || static_cast<size_t>(row) >= memories_.size()) {
        return;
    }
    const TmMemoryInfo& memory = memories_[static_cast<size_t>(row)];
    // The path is copied into the map, so the choice outlasts a later replacement of memories_.
    // The registration flag stays untouched until OK.
    chosen_[memory.sourceLanguage] = memory.path;
    FillMemories(memory.path);
    list_->SetFocus();
}

// Applies the pending choices one direction at a time. Each one that succeeds is removed from
// chosen_, so if a second direction fails and OK is pressed again, the first is not sent to the
// action twice.
bool CtmPreferenceDialog::TransferDataFromWindow() {
    for (const TmMemoryInfo& memory : memories_) {
        const auto choice = chosen_.find(memory.sourceLanguage);
        if (choice == chosen_.end() || choice->second != memory.path) {
            continue;
        }
        // A memory that cannot take the pairs keeps the dialog open, with
        // the choice shown, for another one or Cancel.
        if (!memory.registration && actions_.choose && !actions_.choose(memory)) {
            FillMemories(memory.path);
            return false;
        }
        // The flags are brought up to date before the choice is erased, because Registered falls
        // back to them once no choice exists.
        for (TmMemoryInfo& other : memories_) {
            if (other.sourceLanguage == memory.sourceLanguage) {
                other.registration = other.path == memory.path;
            }
        }
        chosen_.erase(choice);
    }
    return true;
}

TmPreferences CtmPreferenceDialog::Values() const {
    // The values are matched by position, so their order must follow that of TmPreferences.
    return {paneMinScore_->GetValue(), runMinScore_->GetValue(), paneRows_->GetValue()};
}

}  // namespace pellum
