/*
 * Builds the bulk phrase window and ties its controls to the core. Edits go straight into the
 * core's setters, an action button runs one core call, and ShowCore then copies the core's values
 * and answers back to the controls. While it copies, showing_ is set and the search handler
 * ignores text events. The core is started before the controls are filled from it and closed
 * before the dialog ends, and as it is held by reference it must outlive the window.
 */
#include "client/modules/cmd/wx/attrPhraseCollectDlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "platform/wx/defaultButtonWx.h"
#include "platform/wx/sjisWxText.h"

namespace {

// The control shows lines ended by "\n"; the program's lists join by "\r\n".
wxString ControlLines(const std::string& sjis) {
    wxString text = plat::WxFromSjis(sjis);
    text.Replace("\r\n", "\n");
    return text;
}

}  // namespace

CattrPhraseCollectDlg::CattrPhraseCollectDlg(wxWindow* parent, CattrPhraseCollectDlgCore& core)
    : platwx::Dialog(parent, plat::WxLiteral("一括フレーズ")), core_(core) {
    core_.Start();
    auto* grid = new wxFlexGridSizer(2, Gap(), Gap());
    grid->Add(new wxStaticText(this, wxID_ANY, plat::WxLiteral("検索する文字列(&N)")));
    // The starting text is given to the constructor, before the text handler is bound, so filling
    // the box is not reported back to the core as an edit.
    search_ = new wxTextCtrl(this, kIdSearch, ControlLines(core_.GetSearchText()),
                             wxDefaultPosition, FromDIP(wxSize(280, 72)), wxTE_MULTILINE);
    search_->SetToolTip(
        plat::WxLiteral("検索する文字列\n改行で区切ると複数語句の指定が可能になります。またCTRL+"
                        "Pキーを入力すると前回検索文字列がセットできます。"));
    grid->Add(search_, 1, wxEXPAND);
    grid->Add(new wxStaticText(this, wxID_ANY, plat::WxLiteral("フレーズ種別(&T)")));
    kind_ = new wxChoice(this, kIdKind);
    // The rows are added in the core's order, so the index in the box is the core's row number and
    // passes both ways unconverted.
    for (const DattrKindRow& row : core_.GetKindRows()) {
        kind_->Append(plat::WxLiteral(row.name));
    }
    grid->Add(kind_, 1, wxEXPAND);
    grid->AddGrowableCol(1);
    matchCase_ =
        new wxCheckBox(this, kIdMatchCase, plat::WxLiteral("大文字と小文字を区別する(&C)"));
    regExp_ = new wxCheckBox(this, kIdRegExp, plat::WxLiteral("正規表現を使用する(&X)"));

    findNext_ = new wxButton(this, kIdFindNext, plat::WxLiteral("次を検索(&F)"));
    // One phrase a line: Enter searches, Ctrl+Enter or Shift+Enter starts
    // the next phrase.
    findNext_->SetDefault();
    platwx::EnterPressesDefaultInLines(*search_);
    set_ = new wxButton(this, kIdSet, plat::WxLiteral("フレーズ指定(&S)"));
    remove_ = new wxButton(this, kIdRemove, plat::WxLiteral("フレーズ解除(&R)"));
    setAll_ = new wxButton(this, kIdSetAll, plat::WxLiteral("全てを指定(&A)"));
    removeAll_ = new wxButton(this, kIdRemoveAll, plat::WxLiteral("全てを解除(&B)"));
    auto* close = new wxButton(this, wxID_CANCEL, plat::WxLiteral("閉じる"));

    auto* buttons = new wxBoxSizer(wxVERTICAL);
    for (wxButton* b : {findNext_, set_, remove_, setAll_, removeAll_}) {
        buttons->Add(b, 0, wxEXPAND | wxBOTTOM, Gap());
    }
    buttons->Add(close, 0, wxEXPAND | wxTOP, Gap());
    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(grid, 1, wxEXPAND);
    left->Add(matchCase_, 0, wxTOP, Gap());
    left->Add(regExp_, 0, wxTOP, Gap());
    SetContentBesideButtons(left, buttons);

    // A new search text can change which buttons are usable, so their state is refreshed after
    // each edit. ShowCore leaves the text box alone, which keeps the caret where the user is
    // typing.
    search_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
        if (!showing_) {
            core_.SetSearchText(plat::SjisFromWx(search_->GetValue()));
            ShowCore();
        }
    });
    search_->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
        if (event.ControlDown() && event.GetKeyCode() == 'P') {
            // The previous text goes in at the caret, and the text event it causes passes it to
            // the core. Returning without Skip keeps the control from handling Ctrl+P itself.
            search_->WriteText(ControlLines(core_.GetPreviousSearchText()));
            return;
        }
        // Without Skip the control would never see the other keys and typing would stop working.
        event.Skip();
    });
    kind_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { core_.SetKindRow(kind_->GetSelection()); });
    matchCase_->Bind(wxEVT_CHECKBOX,
                     [this](wxCommandEvent& event) { core_.SetMatchCase(event.IsChecked()); });
    regExp_->Bind(wxEVT_CHECKBOX,
                  [this](wxCommandEvent& event) { core_.SetRegExp(event.IsChecked()); });
    // Button events travel up to the dialog, so one binding there, filtered by id, serves each
    // action. The inner lambda holds call by value because it outlives this constructor. ShowCore
    // comes second, as the action may change what is possible next.
    auto action = [this](int id, auto call) {
        Bind(
            wxEVT_BUTTON,
            [this, call](wxCommandEvent&) {
                call();
                ShowCore();
            },
            id);
    };
    action(kIdFindNext, [this] { core_.FindNextMatch(); });
    action(kIdSet, [this] { core_.SetPhrase(); });
    action(kIdRemove, [this] { core_.RemovePhrase(); });
    action(kIdSetAll, [this] { core_.ApplyToAll(true); });
    action(kIdRemoveAll, [this] { core_.ApplyToAll(false); });
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnClose(); }, wxID_CANCEL);
    // The title bar's close box takes the same way out as the close button, so the core is closed
    // in both cases.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { OnClose(); });
    ShowCore();
    search_->SetFocus();
}

void CattrPhraseCollectDlg::ShowCore() {
    showing_ = true;
    // Setting check boxes and a choice from code sends no events, so this copying does not call
    // the core's setters.
    matchCase_->SetValue(core_.GetMatchCase());
    regExp_->SetValue(core_.GetRegExp());
    kind_->SetSelection(core_.GetKindRow());
    findNext_->Enable(core_.CanFind());
    // Setting one phrase and setting all share one answer of the core; the two release buttons
    // below share another.
    set_->Enable(core_.CanSet());
    setAll_->Enable(core_.CanSet());
    remove_->Enable(core_.CanRemove());
    removeAll_->Enable(core_.CanRemove());
    showing_ = false;
}

void CattrPhraseCollectDlg::OnClose() {
    core_.Close();
    EndDialog(wxID_CANCEL);
}
