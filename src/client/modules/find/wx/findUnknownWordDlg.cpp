/*
 * Shows one unknown word at a time and lets the user search on, replace it or register it. Find
 * next and Replace both ask the core to act and pass its answer to ShowFound, which either
 * refreshes the fields from the core or destroys the window. UpdateButtons then matches the
 * buttons to the current word and the typed replacement.
 */
#include "client/modules/find/wx/findUnknownWordDlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "client/seams/quorinCommandIds.h"
#include "platform/wx/sjisWxText.h"

CfindUnknownWordDlg::CfindUnknownWordDlg(wxWindow* parent, const DcmdContext& commands,
                                         CeditNEditBase* pane, CmtBridgeBase* engine,
                                         const std::string& word, int sentence, int position)
    : platwx::Dialog(parent, plat::WxLiteral("未知語検索")),
      core_(pane, engine),
      dictionaryCommands_(commands) {
    core_.Setup(word, word, sentence, position);
    // Both fields start empty because ShowFound fills them from the core at the end of the
    // constructor.
    word_ = new wxTextCtrl(this, kIdWord, wxEmptyString, wxDefaultPosition, wxSize(240, -1),
                           wxTE_READONLY);
    replacement_ =
        new wxTextCtrl(this, kIdReplacement, wxEmptyString, wxDefaultPosition, wxSize(240, -1));
    skipShown_ = new wxCheckBox(this, kIdSkipShown, plat::WxLiteral("同じ未知語は検索しない(&S)"));
    skipShown_->SetValue(true);
    findNext_ = new wxButton(this, kIdFindNext, plat::WxLiteral("次を検索(&F)"));
    replace_ = new wxButton(this, kIdReplace, plat::WxLiteral("置換(&R)"));
    register_ = new wxButton(this, kIdRegister, plat::WxLiteral("辞書登録(&W)"));
    cancel_ = new wxButton(this, wxID_CANCEL, plat::WxLiteral("キャンセル"));

    auto* grid = new wxFlexGridSizer(2, Gap(), Gap());
    grid->Add(new wxStaticText(this, wxID_ANY, plat::WxLiteral("未知語:")));
    grid->Add(word_, 1, wxEXPAND);
    grid->Add(new wxStaticText(this, wxID_ANY, plat::WxLiteral("置換後(&P):")));
    grid->Add(replacement_, 1, wxEXPAND);
    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(grid, 1, wxEXPAND);
    left->Add(skipShown_, 0, wxTOP, Gap());
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    for (wxButton* b : {findNext_, replace_, register_, cancel_}) {
        buttons->Add(b, 0, wxEXPAND | wxBOTTOM, Gap());
    }
    SetContentBesideButtons(left, buttons);

    replacement_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { UpdateButtons(); });
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) { ShowFound(core_.FindNext(skipShown_->GetValue())); },
        kIdFindNext);
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            ShowFound(
                core_.Replace(plat::SjisFromWx(replacement_->GetValue()), skipShown_->GetValue()));
        },
        kIdReplace);
    // Registering leaves the search where it is: the shown word and the buttons stay unchanged.
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { dictionaryCommands_.Execute(kCmdDictRegister); },
        kIdRegister);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Destroy(); }, wxID_CANCEL);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Destroy(); });
    // The word to show came in through Setup, so true displays it without searching again. This
    // has to come last, since ShowFound uses the fields, the buttons and cancel_.
    ShowFound(true);
}

// False means the search has ended. The return matters because Destroy does not delete the window
// at once, and the code below would go on filling a closing dialog.
void CfindUnknownWordDlg::ShowFound(bool searching) {
    if (!searching) {
        Destroy();
        return;
    }
    // ChangeValue sends no wxEVT_TEXT, unlike SetValue, so the handler on replacement_ stays quiet
    // while the fields are half updated; UpdateButtons is called once at the end instead.
    word_->ChangeValue(plat::WxFromSjis(core_.GetWord()));
    replacement_->ChangeValue(plat::WxFromSjis(core_.GetReplacement()));
    // Once the core has acted there is nothing left to cancel, so the label changes to "close"; it
    // is not changed back.
    if (core_.HasActed()) {
        cancel_->SetLabel(plat::WxLiteral("閉じる"));
    }
    UpdateButtons();
}

// Replace depends on the typed text as well as on the word, which is why edits to replacement_
// also lead here.
void CfindUnknownWordDlg::UpdateButtons() {
    findNext_->Enable(core_.HasWord());
    register_->Enable(core_.HasWord());
    replace_->Enable(core_.CanReplace(plat::SjisFromWx(replacement_->GetValue())));
}
