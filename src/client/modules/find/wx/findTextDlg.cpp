/*
 * Builds the find window and turns what its controls hold into a search. The constructor gives the
 * same text and flags to the core and to the controls, lays them out, sets their first state and
 * then binds the events. Typing or switching regular expressions runs UpdateControls, which
 * decides what is enabled. Find next reads the controls through ReadFlags and lets the core
 * choose: a command number to execute on the document, or 0, which leaves the search to webFind_.
 * The core takes and gives Shift-JIS, so text is converted at each crossing.
 */
#include "client/modules/find/wx/findTextDlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "client/modules/cmd/find/cmdFind.h"
#include "client/modules/edit/pane/editNFindState.h"
#include "platform/wx/defaultButtonWx.h"
#include "platform/wx/sjisWxText.h"

CfindTextDlg::CfindTextDlg(wxWindow* parent, const DcmdContext& commands, CeditNEditBase* pane,
                           int direction, const std::string& searchText, int flags, int caretSide,
                           std::function<void()> webFind)
    : platwx::Dialog(parent, plat::WxLiteral("文字列を検索")),
      core_(pane, direction),
      commands_(commands),
      webFind_(std::move(webFind)) {
    core_.Setup(searchText, flags, caretSide);
    search_ = new wxTextCtrl(this, kIdSearch, plat::WxFromSjis(searchText), wxDefaultPosition,
                             wxSize(280, 60), wxTE_MULTILINE);
    search_->SetToolTip(
        plat::WxLiteral("改行で区切ると複数語句の指定が可能になります。またCTRL+"
                        "Pキーを入力すると前回検索文字列がセットできます。"));
    matchCase_ =
        new wxCheckBox(this, kIdMatchCase, plat::WxLiteral("大文字と小文字を区別する(&C)"));
    regExp_ = new wxCheckBox(this, kIdRegExp, plat::WxLiteral("正規表現を使用する(&X)"));
    wholeWord_ = new wxCheckBox(this, kIdWholeWord, plat::WxLiteral("単語単位で検索する(&W)"));
    // wxRB_GROUP opens a new radio group and the next radio button joins it, so down_ has to be
    // created right after up_ for the two to exclude each other.
    up_ = new wxRadioButton(this, kIdUp, plat::WxLiteral("上へ(&U)"), wxDefaultPosition,
                            wxDefaultSize, wxRB_GROUP);
    down_ = new wxRadioButton(this, kIdDown, plat::WxLiteral("下へ(&D)"));
    findNext_ = new wxButton(this, kIdFindNext, plat::WxLiteral("次を検索(&F)"));
    // One phrase a line: Enter searches, Ctrl+Enter or Shift+Enter starts
    // the next phrase.
    findNext_->SetDefault();
    platwx::EnterPressesDefaultInLines(*search_);
    auto* cancel = new wxButton(this, wxID_CANCEL, plat::WxLiteral("キャンセル"));

    // Direction is a single bit: flags with kForward clear select up_, so flags of 0 open with all
    // boxes clear and the search going up.
    matchCase_->SetValue((flags & nfind::kMatchCase) != 0);
    regExp_->SetValue((flags & nfind::kRegExp) != 0);
    wholeWord_->SetValue((flags & nfind::kWholeWord) != 0);
    ((flags & nfind::kForward) != 0 ? down_ : up_)->SetValue(true);
    // A document view searches by regular expression, the web view by whole
    // words.
    (core_.IsWebView() ? regExp_ : wholeWord_)->Hide();

    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(new wxStaticText(this, wxID_ANY, plat::WxLiteral("検索する文字列(&N):")));
    left->Add(search_, 1, wxEXPAND | wxTOP, Gap());
    left->Add(matchCase_, 0, wxTOP, Gap());
    left->Add(regExp_, 0, wxTOP, Gap());
    left->Add(wholeWord_, 0, wxTOP, Gap());
    auto* directionRow = new wxBoxSizer(wxHORIZONTAL);
    directionRow->Add(up_);
    directionRow->Add(down_, 0, wxLEFT, Margin());
    left->Add(directionRow, 0, wxTOP, Gap());
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    buttons->Add(findNext_, 0, wxEXPAND | wxBOTTOM, Gap());
    buttons->Add(cancel, 0, wxEXPAND);
    SetContentBesideButtons(left, buttons);
    // The handlers are not bound yet, so this call sets the first state, such as a disabled Find
    // next when the core refuses an empty text.
    UpdateControls();

    search_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { UpdateControls(); });
    // Key-down codes for letters are upper case, so 'P' matches with or without Shift. Returning
    // without Skip keeps the key from the text control; other keys need Skip, or typing would stop
    // working.
    search_->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
        if (event.ControlDown() && event.GetKeyCode() == 'P') {
            search_->WriteText(plat::WxFromSjis(core_.PreviousStrings()));
            return;
        }
        event.Skip();
    });
    regExp_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { UpdateControls(); });
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnFindNext(); }, kIdFindNext);
    // The dialog is modeless and on the heap. Destroy delays the deletion of a top-level window
    // until pending events are handled, so this handler can still return.
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Destroy(); }, wxID_CANCEL);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Destroy(); });
    // The search text takes the keyboard with its text selected: what is
    // typed replaces the last search, not a button's focus.
    search_->SelectAll();
    search_->SetFocus();
}

// A hidden box may still be checked from the flags the dialog was opened with, so the kind of view
// masks it. In the web view, kRegExp in the opening flags checks the hidden regExp_, yet false is
// passed here.
int CfindTextDlg::ReadFlags() const {
    return CfindTextDlgCore::FlagsOf(matchCase_->GetValue(),
                                     !core_.IsWebView() && regExp_->GetValue(), down_->GetValue(),
                                     core_.IsWebView() && wholeWord_->GetValue());
}

// The web view keeps both directions whatever its hidden regular-expression box says. For a
// document the core decides from that box; when it refuses a choice, down is selected before both
// buttons are disabled, so ReadFlags reports a forward search. Clearing the box later enables the
// buttons but does not bring an earlier "up" back.
void CfindTextDlg::UpdateControls() {
    findNext_->Enable(CfindTextDlgCore::CanSearch(plat::SjisFromWx(search_->GetValue())));
    const bool directionEnabled =
        core_.IsWebView() || CfindTextDlgCore::DirectionEnabled(regExp_->GetValue());
    if (!directionEnabled) {
        down_->SetValue(true);
    }
    up_->Enable(directionEnabled);
    down_->Enable(directionEnabled);
}

// A document dialog is normally made without webFind_, so a 0 from the core then ends the click
// with nothing run.
void CfindTextDlg::OnFindNext() {
    const int command = core_.FindNext(plat::SjisFromWx(search_->GetValue()), ReadFlags());
    if (command != 0) {
        CcmdFindFactory(commands_).Execute(command);
    } else if (webFind_) {
        webFind_();
    }
}
