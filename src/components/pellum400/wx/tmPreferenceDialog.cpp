#include "components/pellum400/wx/tmPreferenceDialog.h"

#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <utility>

#include "platform/wx/sjisWxText.h"

namespace pellum {

CtmPreferenceDialog::CtmPreferenceDialog(wxWindow* parent, const TmPreferences& preferences,
                                         std::vector<TmMemoryInfo> memories,
                                         FileOperation fileOperation)
    : platwx::Dialog(parent, plat::WxLiteral("翻訳メモリの設定"),
                     wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      memories_(std::move(memories)),
      fileOperation_(std::move(fileOperation)) {
    auto* memoryBox = new wxStaticBoxSizer(wxVERTICAL, this, plat::WxLiteral("使用中の翻訳メモリ"));
    list_ = new wxListCtrl(memoryBox->GetStaticBox(), wxID_ANY, wxDefaultPosition,
                           FromDIP(wxSize(520, 140)), wxLC_REPORT | wxLC_SINGLE_SEL);
    list_->AppendColumn(plat::WxLiteral("名前"), wxLIST_FORMAT_LEFT, 140);
    list_->AppendColumn(plat::WxLiteral("方向"), wxLIST_FORMAT_LEFT, 60);
    list_->AppendColumn(plat::WxLiteral("種類"), wxLIST_FORMAT_LEFT, 70);
    list_->AppendColumn(plat::WxLiteral("場所"), wxLIST_FORMAT_LEFT, 240);
    operation_ =
        new wxButton(memoryBox->GetStaticBox(), wxID_ANY, plat::WxLiteral("ファイル操作(&F)..."));
    memoryBox->Add(list_, 1, wxEXPAND | wxALL, Gap());
    memoryBox->Add(operation_, 0, wxALIGN_RIGHT | wxALL, Gap());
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
}

void CtmPreferenceDialog::FillMemories() {
    list_->DeleteAllItems();
    for (const TmMemoryInfo& memory : memories_) {
        const long row = list_->InsertItem(list_->GetItemCount(), plat::WxFromSjis(memory.name));
        list_->SetItem(row, 1,
                       plat::WxLiteral(memory.sourceLanguage == kTmLangEnglish ? "英日" : "日英"));
        list_->SetItem(row, 2, plat::WxLiteral(memory.user ? "ユーザー" : "登録"));
        list_->SetItem(row, 3, plat::WxFromSjis(memory.path));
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
