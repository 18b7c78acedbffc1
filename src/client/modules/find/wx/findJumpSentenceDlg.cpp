/*
 * Builds the sentence-jump window and wires its buttons to the core, which clamps the number and
 * posts the jump. The three jump buttons leave the window open and the number field as it was
 * typed; Cancel and the close box destroy the window.
 */
#include "client/modules/find/wx/findJumpSentenceDlg.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include <climits>

#include "platform/wx/sjisWxText.h"

CfindJumpSentenceDlg::CfindJumpSentenceDlg(wxWindow* parent, CeditNEditBase* pane,
                                           plat::CommandPoster* poster, int sentence)
    : platwx::Dialog(parent, plat::WxLiteral("文番号へジャンプ")), core_(pane, poster) {
    core_.SetSentenceNumber(sentence);
    // The field takes the whole int range; the core clamps against the sentence count at the
    // moment of the jump, so a document that grows or shrinks while the dialog is open needs no
    // update here.
    number_ = new wxSpinCtrl(this, kIdNumber, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                             wxSP_ARROW_KEYS, INT_MIN, INT_MAX, sentence);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, wxID_ANY, plat::WxLiteral("文番号(&N)")), 0,
             wxALIGN_CENTER_VERTICAL | wxRIGHT, Gap());
    row->Add(number_, 1);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    // Type a number and press Enter: the jump.
    auto* jump = new wxButton(this, kIdJump, plat::WxLiteral("ジャンプ(&J)"));
    jump->SetDefault();
    buttons->Add(jump);
    buttons->Add(new wxButton(this, kIdFirst, plat::WxLiteral("先頭へ(&T)")), 0, wxLEFT, Gap());
    buttons->Add(new wxButton(this, kIdLast, plat::WxLiteral("末尾へ(&B)")), 0, wxLEFT, Gap());
    buttons->Add(new wxButton(this, wxID_CANCEL, plat::WxLiteral("キャンセル")), 0, wxLEFT, Gap());
    auto* content = new wxBoxSizer(wxVERTICAL);
    content->Add(row, 0, wxEXPAND | wxBOTTOM, Margin());
    content->Add(buttons);
    SetContent(content, nullptr);

    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { core_.Jump(number_->GetValue()); }, kIdJump);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { core_.JumpToFirst(); }, kIdFirst);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { core_.JumpToLast(); }, kIdLast);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Destroy(); }, wxID_CANCEL);
    // A modeless window has no modal loop to end, so closing has to destroy it; the default close
    // handling of a wxWidgets dialog would not delete the object.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Destroy(); });
}
