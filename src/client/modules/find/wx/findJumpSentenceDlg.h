// The modeless sentence-jump dialog (737 "文番号へジャンプ"): a sentence
// number, Jump, "先頭へ", "末尾へ" and Cancel. The jump arrives at the pane
// as a posted command; the dialog stays open.
#pragma once

#include "client/modules/find/findJumpSentenceDlgCore.h"
#include "platform/wx/dialogWx.h"

class wxSpinCtrl;

class CfindJumpSentenceDlg : public platwx::Dialog {
  public:
    CfindJumpSentenceDlg(wxWindow* parent, CeditNEditBase* pane, plat::CommandPoster* poster,
                         int sentence);

    CfindJumpSentenceDlgCore& Core() { return core_; }

  private:
    using enum CfindJumpSentenceDlgCore::ControlId;

    CfindJumpSentenceDlgCore core_;
    wxSpinCtrl* number_ = nullptr;
};
