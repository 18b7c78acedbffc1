// The modeless unknown-word dialog (740 "未知語検索"): the word found, its
// replacement, "同じ未知語は検索しない", and Find next, Replace, Register
// (word registration through the dictionary commands) and Cancel. Its
// decisions are CfindUnknownWordDlgCore's; the window deletes itself when
// the search ends or it closes.
#pragma once

#include <string>

#include "client/modules/cmd/tdic/cmdTdic.h"
#include "client/modules/find/findUnknownWordDlgCore.h"
#include "platform/wx/dialogWx.h"

class wxButton;
class wxCheckBox;
class wxTextCtrl;

class CfindUnknownWordDlg : public platwx::Dialog {
  public:
    CfindUnknownWordDlg(wxWindow* parent, const DcmdContext& commands, CeditNEditBase* pane,
                        CmtBridgeBase* engine, const std::string& word, int sentence, int position);

    CfindUnknownWordDlgCore& Core() { return core_; }
    // Shows what the core found; the dialog closes when the search ended.
    void ShowFound(bool searching);

  private:
    using enum CfindUnknownWordDlgCore::ControlId;

    void UpdateButtons();

    CfindUnknownWordDlgCore core_;
    CcmdTdicFactory dictionaryCommands_;
    wxTextCtrl* word_ = nullptr;
    wxTextCtrl* replacement_ = nullptr;
    wxCheckBox* skipShown_ = nullptr;
    wxButton* findNext_ = nullptr;
    wxButton* replace_ = nullptr;
    wxButton* register_ = nullptr;
    wxButton* cancel_ = nullptr;
};
