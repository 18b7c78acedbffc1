#include "client/modules/find/wx/findJumpSentenceDlg.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include <climits>

#include "platform/wx/sjisWxText.h"

namespace {

constexpr int kIdJump = 6027;
constexpr int kIdFirst = 6031;
constexpr int kIdLast = 6034;

}  // namespace

CfindJumpSentenceDlg::CfindJumpSentenceDlg(wxWindow* parent, CeditNEditBase* pane,
                                           plat::CommandPoster* poster, int sentence)
    : wxDialog(parent, wxID_ANY, plat::WxLiteral("文番号へジャンプ")), core_(pane, poster) {
    core_.SetSentenceNumber(sentence);
    number_ = new wxSpinCtrl(this, 6017, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                             wxSP_ARROW_KEYS, INT_MIN, INT_MAX, sentence);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, wxID_ANY, plat::WxLiteral("文番号(&N)")), 0,
             wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    row->Add(number_, 1);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, kIdJump, plat::WxLiteral("ジャンプ(&J)")));
    buttons->Add(new wxButton(this, kIdFirst, plat::WxLiteral("先頭へ(&T)")), 0, wxLEFT, 4);
    buttons->Add(new wxButton(this, kIdLast, plat::WxLiteral("末尾へ(&B)")), 0, wxLEFT, 4);
    buttons->Add(new wxButton(this, wxID_CANCEL, plat::WxLiteral("キャンセル")), 0, wxLEFT, 4);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(row, 0, wxEXPAND | wxALL, 8);
    top->Add(buttons, 0, wxALL, 8);
    SetSizerAndFit(top);

    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { core_.Jump(number_->GetValue()); }, kIdJump);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { core_.JumpToFirst(); }, kIdFirst);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { core_.JumpToLast(); }, kIdLast);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Destroy(); }, wxID_CANCEL);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Destroy(); });
}
