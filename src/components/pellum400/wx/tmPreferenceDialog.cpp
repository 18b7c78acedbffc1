#include "components/pellum400/wx/tmPreferenceDialog.h"

#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <utility>

#include "platform/codePage.h"

namespace pellum {

namespace {

wxString Label(const char* utf8) {
    return wxString::FromUTF8(utf8);
}

wxString FromProgram(const std::string& text) {
    return wxString::FromUTF8(plat::Utf8FromSjis(text));
}

}  // namespace

CtmPreferenceDialog::CtmPreferenceDialog(wxWindow* parent, const TmPreferences& preferences,
                                         std::vector<TmMemoryInfo> memories,
                                         FileOperation fileOperation)
    : wxDialog(parent, wxID_ANY, Label("翻訳メモリの設定"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      memories_(std::move(memories)),
      fileOperation_(std::move(fileOperation)) {
    auto* memoryBox = new wxStaticBoxSizer(wxVERTICAL, this, Label("使用中の翻訳メモリ"));
    list_ = new wxListCtrl(memoryBox->GetStaticBox(), wxID_ANY, wxDefaultPosition, wxSize(520, 140),
                           wxLC_REPORT | wxLC_SINGLE_SEL);
    list_->AppendColumn(Label("名前"), wxLIST_FORMAT_LEFT, 140);
    list_->AppendColumn(Label("方向"), wxLIST_FORMAT_LEFT, 60);
    list_->AppendColumn(Label("種類"), wxLIST_FORMAT_LEFT, 70);
    list_->AppendColumn(Label("場所"), wxLIST_FORMAT_LEFT, 240);
    operation_ = new wxButton(memoryBox->GetStaticBox(), wxID_ANY, Label("ファイル操作(&F)..."));
    memoryBox->Add(list_, 1, wxEXPAND | wxALL, 4);
    memoryBox->Add(operation_, 0, wxALIGN_RIGHT | wxALL, 4);
    list_->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent&) { operation_->Enable(); });
    list_->Bind(wxEVT_LIST_ITEM_DESELECTED, [this](wxListEvent&) { operation_->Disable(); });
    list_->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { OnFileOperation(); });
    operation_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnFileOperation(); });
    FillMemories();

    auto spin = [this](int low, int high, int value) {
        return new wxSpinCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                              wxSP_ARROW_KEYS, low, high, value);
    };
    paneMinScore_ = spin(TmPreferences::kMinScoreLow, 100, preferences.paneMinScore);
    runMinScore_ = spin(TmPreferences::kMinScoreLow, 100, preferences.runMinScore);
    paneRows_ = spin(1, TmPreferences::kMaxRows, preferences.paneRows);
    auto* grid = new wxFlexGridSizer(2, wxSize(12, 8));
    const std::pair<const char*, wxSpinCtrl*> rows[] = {
        {"一覧に表示する最低類似度 (%)", paneMinScore_},
        {"翻訳に使う最低類似度 (%)", runMinScore_},
        {"一覧に表示する件数", paneRows_}};
    for (const auto& [label, control] : rows) {
        grid->Add(new wxStaticText(this, wxID_ANY, Label(label)), 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(control, 0, wxEXPAND);
    }
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(memoryBox, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 12);
    sizer->Add(grid, 0, wxALL, 12);
    sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(sizer);
}

void CtmPreferenceDialog::FillMemories() {
    list_->DeleteAllItems();
    for (const TmMemoryInfo& memory : memories_) {
        const long row = list_->InsertItem(list_->GetItemCount(), FromProgram(memory.name));
        list_->SetItem(row, 1, Label(memory.sourceLanguage == kTmLangEnglish ? "英日" : "日英"));
        list_->SetItem(row, 2, Label(memory.user ? "ユーザー" : "登録"));
        list_->SetItem(row, 3, FromProgram(memory.path));
    }
    operation_->Disable();
}

long CtmPreferenceDialog::SelectedRow() const {
    return list_->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
}

void CtmPreferenceDialog::OnFileOperation() {
    const long row = SelectedRow();
    if (row < 0 || static_cast<size_t>(row) >= memories_.size() || !fileOperation_) {
        return;
    }
    memories_ = fileOperation_(memories_[static_cast<size_t>(row)]);
    FillMemories();
}

TmPreferences CtmPreferenceDialog::Values() const {
    return {paneMinScore_->GetValue(), runMinScore_->GetValue(), paneRows_->GetValue()};
}

}  // namespace pellum
