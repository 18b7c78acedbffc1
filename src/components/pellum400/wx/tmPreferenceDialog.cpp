#include "components/pellum400/wx/tmPreferenceDialog.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

#include <utility>

namespace pellum {

namespace {

wxString Label(const char* utf8) {
    return wxString::FromUTF8(utf8);
}

}  // namespace

CtmPreferenceDialog::CtmPreferenceDialog(wxWindow* parent, const TmPreferences& preferences)
    : wxDialog(parent, wxID_ANY, Label("翻訳メモリの設定")) {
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
    sizer->Add(grid, 0, wxALL, 12);
    sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(sizer);
}

TmPreferences CtmPreferenceDialog::Values() const {
    return {paneMinScore_->GetValue(), runMinScore_->GetValue(), paneRows_->GetValue()};
}

}  // namespace pellum
