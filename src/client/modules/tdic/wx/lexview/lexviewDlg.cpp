#include "client/modules/tdic/wx/lexview/lexviewDlg.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "components/msgdesk/msgApi.h"
#include "platform/codePage.h"
#include "platform/settingsStore.h"
#include "platform/wx/afterClickWx.h"

namespace {

constexpr int kIdRegister = 100;
constexpr int kIdRemove = 101;
constexpr const char* kLastDictionary = "LastDictionary";

wxString Text(std::string_view sjis) {
    return wxString::FromUTF8(plat::Utf8FromSjis(sjis));
}

wxString Literal(const char* utf8) {
    return wxString::FromUTF8(utf8);
}

std::string Sjis(const wxString& text) {
    return plat::SjisFromUtf8(text.utf8_string());
}

plat::SettingsStore* UserStore() {
    return plat::SettingsStore::ForRoot(plat::SettingsRoot::kCurrentUser);
}

}  // namespace

ClexviewDlg::ClexviewDlg(wxWindow* parent, const DdataDocParamDictInfo& setup, CmsgApi* msg,
                         std::string settingsKey)
    : wxDialog(parent, wxID_ANY, Literal("ユーザー辞書ブラウザ"), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      browser_(setup),
      msg_(msg),
      settingsKey_(std::move(settingsKey) + "\\Lexview") {
    dicts_ = new wxChoice(this, wxID_ANY);
    for (const CmtBridgeDataDict& dict : browser_.Dictionaries()) {
        dicts_->Append(Text(dict.GetDictName()));
    }
    entries_ = new wxListCtrl(this, wxID_ANY, wxDefaultPosition, wxSize(520, 280),
                              wxLC_REPORT | wxLC_SINGLE_SEL);
    entries_->AppendColumn(Literal("見出し語"), wxLIST_FORMAT_LEFT, 200);
    entries_->AppendColumn(Literal("訳語"), wxLIST_FORMAT_LEFT, 240);
    entries_->AppendColumn(Literal("品詞"), wxLIST_FORMAT_LEFT, 60);
    source_ = new wxTextCtrl(this, wxID_ANY);
    target_ = new wxTextCtrl(this, wxID_ANY);

    auto* choose = new wxBoxSizer(wxHORIZONTAL);
    choose->Add(new wxStaticText(this, wxID_ANY, Literal("辞書(&D)")), 0,
                wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    choose->Add(dicts_, 1);
    auto* fields = new wxFlexGridSizer(2, 4, 6);
    fields->AddGrowableCol(1);
    fields->Add(new wxStaticText(this, wxID_ANY, Literal("見出し語(&W)")), 0,
                wxALIGN_CENTER_VERTICAL);
    fields->Add(source_, 1, wxEXPAND);
    fields->Add(new wxStaticText(this, wxID_ANY, Literal("訳語(&T)")), 0, wxALIGN_CENTER_VERTICAL);
    fields->Add(target_, 1, wxEXPAND);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, kIdRegister, Literal("登録(&A)")));
    buttons->Add(new wxButton(this, kIdRemove, Literal("削除(&R)")), 0, wxLEFT, 6);
    buttons->AddStretchSpacer();
    buttons->Add(new wxButton(this, wxID_CANCEL, Literal("閉じる")));
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(choose, 0, wxEXPAND | wxALL, 8);
    top->Add(entries_, 1, wxEXPAND | wxLEFT | wxRIGHT, 8);
    top->Add(fields, 0, wxEXPAND | wxALL, 8);
    top->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    SetSizerAndFit(top);
    SetEscapeId(wxID_CANCEL);

    dicts_->Bind(wxEVT_CHOICE, [this](wxCommandEvent& e) { open(e.GetSelection()); });
    platwx::BindAfterClick(*this, kIdRegister, [this] { registerEntry(); });
    platwx::BindAfterClick(*this, kIdRemove, [this] { removeEntry(); });

    int first = 0;
    plat::SettingsValue last;
    if (plat::SettingsStore* store = UserStore();
        store != nullptr &&
        store->GetValue(settingsKey_, kLastDictionary, &last) == plat::StoreStatus::kOk) {
        for (size_t i = 0; i < browser_.Dictionaries().size(); ++i) {
            if (browser_.Dictionaries()[i].GetPathName() == last.bytes) {
                first = static_cast<int>(i);
            }
        }
    }
    if (!browser_.Dictionaries().empty()) {
        dicts_->SetSelection(first);
        open(first);
    }
}

void ClexviewDlg::report(int code, const char* utf8What) {
    if (code != 0 && msg_ != nullptr) {
        msg_->Display(kMsgStyleFailure, plat::Sjis(utf8What), code);
    }
}

void ClexviewDlg::open(int index) {
    report(browser_.Open(static_cast<size_t>(index)), "辞書を開けませんでした。(%d)");
    if (plat::SettingsStore* store = UserStore(); store != nullptr && browser_.IsWritable()) {
        plat::SettingsValue value;
        value.bytes = browser_.Dictionaries()[static_cast<size_t>(index)].GetPathName();
        store->SetValue(settingsKey_, kLastDictionary, value);
    }
    FindWindow(kIdRegister)->Enable(browser_.IsWritable());
    FindWindow(kIdRemove)->Enable(browser_.IsWritable());
    showEntries();
}

void ClexviewDlg::showEntries() {
    entries_->DeleteAllItems();
    long row = 0;
    for (const CtdicUserDictBrowser::DEntry& entry : browser_.Entries()) {
        entries_->InsertItem(row, Text(entry.source));
        entries_->SetItem(row, 1, Text(entry.target));
        entries_->SetItem(row, 2, wxString::Format("%d", entry.pos));
        ++row;
    }
}

void ClexviewDlg::registerEntry() {
    report(browser_.Put(Sjis(source_->GetValue()), Sjis(target_->GetValue()), 0),
           "登録できませんでした。(%d)");
    showEntries();
}

void ClexviewDlg::removeEntry() {
    const long selected = entries_->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    if (selected >= 0) {
        report(browser_.Remove(static_cast<size_t>(selected)), "削除できませんでした。(%d)");
        showEntries();
    }
}
