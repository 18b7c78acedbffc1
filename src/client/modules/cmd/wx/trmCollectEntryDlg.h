// The bulk registration dialog (797 "翻訳メモリ一括登録") as a window: scope
// radios, condition boxes, the bookmark categories as a list with check
// boxes and its two buttons. The core decides; the window copies its answers
// into the controls and turns clicks into core calls.
#pragma once

#include <array>

#include "client/modules/cmd/trm/trmCollectEntryDlgCore.h"
#include "platform/wx/dialogWx.h"

class wxButton;
class wxCheckBox;
class wxListCtrl;
class wxRadioButton;

class CtrmCollectEntryDlg : public platwx::Dialog {
  public:
    CtrmCollectEntryDlg(wxWindow* parent, CtrmCollectEntryDlgCore& core);

  private:
    using enum CtrmCollectEntryDlgCore::ControlId;

    void ShowCore();
    void FillList();
    void OnOk();

    CtrmCollectEntryDlgCore& core_;
    // By scope bit order: all, caret sentence, selection.
    std::array<wxRadioButton*, 3> scopes_{};
    std::array<wxCheckBox*, kTrmConditions> conditions_{};
    wxListCtrl* list_ = nullptr;
    wxButton* checkAll_ = nullptr;
    wxButton* uncheckAll_ = nullptr;
    bool filling_ = false;
};
