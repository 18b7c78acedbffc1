// The bulk phrase dialog (817 "一括フレーズ") as a window: the search lines,
// the kind box, match case and regular expressions, and the find, set,
// release, set-all and release-all buttons. The core decides and works on
// the pane; the window shows its answers.
#pragma once

#include "client/modules/cmd/attr/attrPhraseCollectDlgCore.h"
#include "platform/wx/dialogWx.h"

class wxButton;
class wxCheckBox;
class wxChoice;
class wxTextCtrl;

class CattrPhraseCollectDlg : public platwx::Dialog {
  public:
    CattrPhraseCollectDlg(wxWindow* parent, CattrPhraseCollectDlgCore& core);

  private:
    using enum CattrPhraseCollectDlgCore::ControlId;

    void ShowCore();
    void OnClose();

    CattrPhraseCollectDlgCore& core_;
    wxTextCtrl* search_ = nullptr;
    wxChoice* kind_ = nullptr;
    wxCheckBox* matchCase_ = nullptr;
    wxCheckBox* regExp_ = nullptr;
    wxButton* findNext_ = nullptr;
    wxButton* set_ = nullptr;
    wxButton* remove_ = nullptr;
    wxButton* setAll_ = nullptr;
    wxButton* removeAll_ = nullptr;
    bool showing_ = false;
};
