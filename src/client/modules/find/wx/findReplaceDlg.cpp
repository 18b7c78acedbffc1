/*
 * Builds the replace window and passes the contents of its controls to the core as Shift-JIS text.
 * Each action button reads the fields anew, calls the core and then relabels Cancel; the two
 * replacing buttons also rebuild the history list around the normalised text. The order in the
 * constructor matters: the core loads its history before the combo is filled from it, and the
 * controls exist before UpdateButtons and the handlers use them.
 */
#include "client/modules/find/wx/findReplaceDlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "client/modules/find/findLines.h"
#include "client/modules/find/findSearchState.h"
#include "lib/segment/sjisNormalize.h"
#include "platform/wx/defaultButtonWx.h"
#include "platform/wx/sjisWxText.h"

CfindReplaceDlg::CfindReplaceDlg(wxWindow* parent, CeditNEditBase* pane, CdataAppParam* app,
                                 CmsgApi* msg, int direction, const std::string& searchText,
                                 int flags, int caretSide)
    : platwx::Dialog(parent, plat::WxLiteral("文字列を置換")), core_(pane, app, msg, direction) {
    core_.Setup(searchText, "", flags, caretSide);
    core_.LoadHistory();

    auto* grid = new wxFlexGridSizer(2, Gap(), Gap());
    grid->Add(new wxStaticText(this, wxID_ANY, plat::WxLiteral("検索する文字列(&N):")));
    search_ = new wxTextCtrl(this, kIdSearch, plat::WxFromSjis(searchText), wxDefaultPosition,
                             wxSize(280, 60), wxTE_MULTILINE);
    search_->SetToolTip(
        plat::WxLiteral("改行で区切ると複数語句の指定が可能になります。またCTRL+"
                        "Pキーを入力すると前回検索文字列がセットできます。"));
    grid->Add(search_, 1, wxEXPAND);
    grid->Add(new wxStaticText(this, wxID_ANY, plat::WxLiteral("置換後の文字列(&P):")));
    replacement_ =
        new wxComboBox(this, kIdReplacement, wxEmptyString, wxDefaultPosition, wxSize(280, -1));
    for (const std::string& entry : core_.GetHistory()) {
        replacement_->Append(plat::WxFromSjis(entry));
    }
    grid->Add(replacement_, 1, wxEXPAND);
    grid->AddGrowableCol(1);
    matchCase_ =
        new wxCheckBox(this, kIdMatchCase, plat::WxLiteral("大文字と小文字を区別する(&C)"));
    regExp_ = new wxCheckBox(this, kIdRegExp, plat::WxLiteral("正規表現を使用する(&X)"));
    // The flags passed in set the boxes at opening; after that the actions read the boxes, not the
    // flags.
    matchCase_->SetValue((flags & nfind::kMatchCase) != 0);
    regExp_->SetValue((flags & nfind::kRegExp) != 0);

    findNext_ = new wxButton(this, kIdFindNext, plat::WxLiteral("次を検索(&F)"));
    // One phrase a line: Enter searches, Ctrl+Enter or Shift+Enter starts
    // the next phrase.
    findNext_->SetDefault();
    platwx::EnterPressesDefaultInLines(*search_);
    replace_ = new wxButton(this, kIdReplace, plat::WxLiteral("置換(&R)"));
    replaceAll_ = new wxButton(this, kIdReplaceAll, plat::WxLiteral("全てを置換(&A)"));
    cancel_ = new wxButton(this, wxID_CANCEL, plat::WxLiteral("キャンセル"));

    auto* buttons = new wxBoxSizer(wxVERTICAL);
    for (wxButton* b : {findNext_, replace_, replaceAll_, cancel_}) {
        buttons->Add(b, 0, wxEXPAND | wxBOTTOM, Gap());
    }
    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(grid, 1, wxEXPAND);
    left->Add(matchCase_, 0, wxTOP, Gap());
    left->Add(regExp_, 0, wxTOP, Gap());
    SetContentBesideButtons(left, buttons);

    if (!searchText.empty()) {
        replacement_->SetValue(plat::WxFromSjis(core_.GetReplacement()));
    }
    // Called once directly, because the text given to the field at its creation came before the
    // handler below was bound.
    UpdateButtons();
    search_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { UpdateButtons(); });
    search_->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
        // Ctrl+P inserts the direction's last strings at the caret, one per line. Returning
        // without Skip keeps the key from the text control's own handling.
        if (event.ControlDown() && event.GetKeyCode() == 'P') {
            std::string previous;
            JoinLines(CfindSearchState::Strings(core_.GetDirection()), &previous);
            search_->WriteText(plat::WxFromSjis(previous));
            return;
        }
        event.Skip();
    });
    replacement_->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
        std::string text = plat::SjisFromWx(replacement_->GetValue());
        // The field is written when normalising changed the text, and is otherwise left untouched.
        if (NormalizeSjisString(text) == 1) {
            replacement_->SetValue(plat::WxFromSjis(text));
        }
        // wxWidgets needs focus events passed on, or the native control may not notice that it
        // lost the focus.
        event.Skip();
    });
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnFindNext(); }, kIdFindNext);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnReplace(); }, kIdReplace);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnReplaceAll(); }, kIdReplaceAll);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnClose(); }, wxID_CANCEL);
    // The close box takes the same path as Cancel, so the history is saved either way.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { OnClose(); });
    // The search text takes the keyboard with its text selected: what is
    // typed replaces the last search, not a button's focus.
    search_->SelectAll();
    search_->SetFocus();
}

CfindReplaceDlg::~CfindReplaceDlg() = default;

void CfindReplaceDlg::UpdateButtons() {
    // The test is made on the converted text, the same form that the actions hand to the core.
    const bool can = CfindReplaceDlgCore::CanSearch(plat::SjisFromWx(search_->GetValue()));
    findNext_->Enable(can);
    replace_->Enable(can);
    replaceAll_->Enable(can);
}

// Returns the text as it stands. Normalising is left to the core, so an action started while the
// combo still has the focus gets normalised text too.
std::string CfindReplaceDlg::TakeReplacementText() {
    return plat::SjisFromWx(replacement_->GetValue());
}

void CfindReplaceDlg::ShowHistory(const std::string& current) {
    // Clearing the combo also empties its edit field, so the current text has to be set after the
    // list is refilled.
    replacement_->Clear();
    for (const std::string& entry : core_.GetHistory()) {
        replacement_->Append(plat::WxFromSjis(entry));
    }
    replacement_->SetValue(plat::WxFromSjis(current));
}

void CfindReplaceDlg::Acted() {
    cancel_->SetLabel(plat::WxLiteral("閉じる"));
}

void CfindReplaceDlg::OnFindNext() {
    core_.FindNext(plat::SjisFromWx(search_->GetValue()), matchCase_->GetValue(),
                   regExp_->GetValue());
    Acted();
}

void CfindReplaceDlg::OnReplace() {
    std::string text = TakeReplacementText();
    // The core normalises the text in place, so the refreshed combo shows what was really used. If
    // the core refuses the action, the text comes back unchanged.
    core_.Replace(plat::SjisFromWx(search_->GetValue()), matchCase_->GetValue(),
                  regExp_->GetValue(), &text);
    ShowHistory(text);
    Acted();
}

void CfindReplaceDlg::OnReplaceAll() {
    std::string text = TakeReplacementText();
    core_.ReplaceAll(plat::SjisFromWx(search_->GetValue()), matchCase_->GetValue(),
                     regExp_->GetValue(), &text);
    ShowHistory(text);
    Acted();
}

void CfindReplaceDlg::OnClose() {
    // Destroy may delete the window later, once pending events are handled. Closing the core first
    // saves the history and makes the pane forget the dialog at once.
    core_.Close();
    Destroy();
}
