/*
 * Lets the user pick one of the document's user dictionaries, see its entries and add or delete
 * some. browser_ does the dictionary work and holds the entries; the window converts their
 * Shift-JIS texts for the controls and back. A choice goes through open(), which reports a
 * failure, remembers the path, sets the two buttons and refills the list. registerEntry and
 * removeEntry pass a change to browser_, report its code and refill the list as well. Row n of the
 * list is entry n of browser_.Entries(), so the list has to be refilled whenever the entries are
 * read again.
 */
#include "client/modules/tdic/wx/lexview/lexviewDlg.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "client/modules/data/docParam/dataDictMessages.h"
#include "client/modules/tdic/tdicPartOfSpeech.h"
#include "components/msgdesk/msgApi.h"
#include "components/mtbridge/mtBridgeResultCode.h"
#include "platform/codePage.h"
#include "platform/settingsStore.h"
#include "platform/wx/afterClickWx.h"
#include "platform/wx/messageButtonsWx.h"
#include "platform/wx/sjisWxText.h"

namespace {

constexpr const char* kLastDictionary = "LastDictionary";

plat::SettingsStore* UserStore() {
    return plat::SettingsStore::ForRoot(plat::SettingsRoot::kCurrentUser);
}

}  // namespace

// The window keeps its settings one level below the caller's key: a caller's key K becomes
// K\Lexview. Without any dictionaries the window still comes up, with nothing opened.
ClexviewDlg::ClexviewDlg(wxWindow* parent, const DdataDocParamDictInfo& setup, CmsgApi* msg,
                         std::string settingsKey)
    : platwx::Dialog(parent, plat::WxLiteral("ユーザー辞書ブラウザ"),
                     wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      browser_(setup),
      msg_(msg),
      settingsKey_(std::move(settingsKey) + "\\Lexview") {
    // Filled in the order of Dictionaries(), because the selected position is handed to open() as
    // an index into that vector.
    dicts_ = new wxChoice(this, wxID_ANY);
    for (const CmtBridgeDataDict& dict : browser_.Dictionaries()) {
        dicts_->Append(plat::WxFromSjis(dict.GetDictName()));
    }
    entries_ = new wxListCtrl(this, wxID_ANY, wxDefaultPosition, FromDIP(wxSize(520, 280)),
                              wxLC_REPORT | wxLC_SINGLE_SEL);
    entries_->AppendColumn(plat::WxLiteral("見出し語"), wxLIST_FORMAT_LEFT, 200);
    entries_->AppendColumn(plat::WxLiteral("訳語"), wxLIST_FORMAT_LEFT, 240);
    entries_->AppendColumn(plat::WxLiteral("品詞"), wxLIST_FORMAT_LEFT, 60);
    source_ = new wxTextCtrl(this, wxID_ANY);
    target_ = new wxTextCtrl(this, wxID_ANY);

    auto* choose = new wxBoxSizer(wxHORIZONTAL);
    choose->Add(new wxStaticText(this, wxID_ANY, plat::WxLiteral("辞書(&D)")), 0,
                wxALIGN_CENTER_VERTICAL | wxRIGHT, Gap());
    choose->Add(dicts_, 1);
    auto* fields = new wxFlexGridSizer(2, Gap(), Gap());
    fields->AddGrowableCol(1);
    fields->Add(new wxStaticText(this, wxID_ANY, plat::WxLiteral("見出し語(&W)")), 0,
                wxALIGN_CENTER_VERTICAL);
    fields->Add(source_, 1, wxEXPAND);
    fields->Add(new wxStaticText(this, wxID_ANY, plat::WxLiteral("訳語(&T)")), 0,
                wxALIGN_CENTER_VERTICAL);
    fields->Add(target_, 1, wxEXPAND);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, kIdRegister, plat::WxLiteral("登録(&A)")));
    buttons->Add(new wxButton(this, kIdRemove, plat::WxLiteral("削除(&R)")), 0, wxLEFT, Gap());
    buttons->AddStretchSpacer();
    buttons->Add(ButtonRow(platwx::kButtonClose));
    auto* content = new wxBoxSizer(wxVERTICAL);
    content->Add(choose, 0, wxEXPAND | wxBOTTOM, Margin());
    content->Add(entries_, 1, wxEXPAND | wxBOTTOM, Margin());
    content->Add(fields, 0, wxEXPAND);
    SetContent(content, buttons);

    dicts_->Bind(wxEVT_CHOICE, [this](wxCommandEvent& e) { open(e.GetSelection()); });
    // A chosen entry fills the fields, to be changed and registered again.
    entries_->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& e) {
        // The row number is used as the entry index without a check, which holds as long as
        // showEntries ran after the last change of the entries.
        const CtdicUserDictBrowser::DEntry& entry =
            browser_.Entries()[static_cast<size_t>(e.GetIndex())];
        // ChangeValue sets the text without sending a text event.
        source_->ChangeValue(plat::WxFromSjis(entry.source));
        target_->ChangeValue(plat::WxFromSjis(entry.target));
    });
    platwx::BindAfterClick(*this, kIdRegister, [this] { registerEntry(); });
    platwx::BindAfterClick(*this, kIdRemove, [this] { removeEntry(); });

    int first = 0;
    plat::SettingsValue last;
    if (plat::SettingsStore* store = UserStore();
        store != nullptr &&
        store->GetValue(settingsKey_, kLastDictionary, &last) == plat::StoreStatus::kOk) {
        // The remembered dictionary is found again by its path. If the third of four matches,
        // first becomes 2; if none does, because the list differs for this document, first stays
        // 0.
        for (size_t i = 0; i < browser_.Dictionaries().size(); ++i) {
            if (browser_.Dictionaries()[i].GetPathName() == last.bytes) {
                first = static_cast<int>(i);
            }
        }
    }
    if (!browser_.Dictionaries().empty()) {
        // SetSelection sends no wxEVT_CHOICE, so the dictionary has to be opened by an explicit
        // call.
        dicts_->SetSelection(first);
        open(first);
    }
}

// Takes the code of a browser_ call as it comes: 0 means success and shows nothing, so callers
// need no test of their own. utf8What must hold one %d, which takes the code.
void ClexviewDlg::report(int code, const char* utf8What) {
    if (code == 0 || msg_ == nullptr) {
        return;
    }
    // A change to a dictionary another program holds: the entry stays in
    // the fields, for the user to try again.
    if (code == mtcode::kDictInUse && !browser_.OpenFile().empty()) {
        // The in-use message names the file instead of the code. It needs an open dictionary, so
        // the same code with none open gets the general text below.
        msg_->Display(kMsgStyleFailure, kMsgDictInUseNotWritten, browser_.OpenFile());
    } else {
        msg_->Display(kMsgStyleFailure, plat::Sjis(utf8What), code);
    }
}

// The index must be a valid position in Dictionaries(). After a failed opening the steps below
// still run, so the buttons and the list follow whatever state browser_ is in.
void ClexviewDlg::open(int index) {
    report(browser_.Open(static_cast<size_t>(index)), "辞書を開けませんでした。(%d)");
    // The path is stored only while the dictionary is writable, so looking into a read-only one
    // leaves the path remembered before.
    if (plat::SettingsStore* store = UserStore(); store != nullptr && browser_.IsWritable()) {
        plat::SettingsValue value;
        value.bytes = browser_.Dictionaries()[static_cast<size_t>(index)].GetPathName();
        store->SetValue(settingsKey_, kLastDictionary, value);
    }
    FindWindow(kIdRegister)->Enable(browser_.IsWritable());
    FindWindow(kIdRemove)->Enable(browser_.IsWritable());
    showEntries();
}

// Rebuilds the list from nothing rather than patching rows, which keeps row numbers and entry
// indexes equal after an insertion or deletion.
void ClexviewDlg::showEntries() {
    entries_->DeleteAllItems();
    long row = 0;
    for (const CtdicUserDictBrowser::DEntry& entry : browser_.Entries()) {
        // InsertItem creates the row along with its first column; SetItem can fill columns 1 and 2
        // only once that row exists.
        entries_->InsertItem(row, plat::WxFromSjis(entry.source));
        entries_->SetItem(row, 1, plat::WxFromSjis(entry.target));
        entries_->SetItem(row, 2, plat::WxFromSjis(TdicPosNameOfCode(entry.pos)));
        ++row;
    }
}

void ClexviewDlg::registerEntry() {
    const std::string source = plat::SjisFromWx(source_->GetValue());
    const std::string target = plat::SjisFromWx(target_->GetValue());
    // Both texts are needed. The focus goes to the empty field, or to the headword when both are
    // empty.
    if (source.empty() || target.empty()) {
        if (msg_ != nullptr) {
            msg_->Display(kMsgStyleCaution, plat::Sjis("見出し語と訳語を入力して下さい。"));
        }
        (source.empty() ? source_ : target_)->SetFocus();
        return;
    }
    // The list is refilled after a failure too, while the two fields are not touched.
    report(browser_.Put(source, target), "登録できませんでした。(%d)");
    showEntries();
}

void ClexviewDlg::removeEntry() {
    // Searching from -1 starts at the first row, and a negative result means that no row is
    // selected.
    const long selected = entries_->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    if (selected < 0) {
        return;
    }
    // This refers into the browser's own vector, so it may be used only until Remove, which reads
    // the entries again.
    const CtdicUserDictBrowser::DEntry& entry = browser_.Entries()[static_cast<size_t>(selected)];
    wxMessageDialog ask(this,
                        plat::WxLiteral("この単語を辞書から削除しますか？\n\n見出し語: ") +
                            plat::WxFromSjis(entry.source) + plat::WxLiteral("\n訳語: ") +
                            plat::WxFromSjis(entry.target),
                        GetTitle(), wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION);
    // Has to come before ShowModal to affect the buttons shown. No is the default, so a stray
    // Enter deletes nothing.
    platwx::JapaneseButtons(ask);
    if (ask.ShowModal() != wxID_YES) {
        return;
    }
    // The row number still fits here, since the question is modal and the list was not refilled
    // while it was up.
    report(browser_.Remove(static_cast<size_t>(selected)), "削除できませんでした。(%d)");
    showEntries();
}
