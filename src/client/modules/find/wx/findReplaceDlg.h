// The modeless replace dialog (739 "文字列を置換"): search text, case and
// regular-expression boxes, the replacement combo with its history, and the
// Find next, Replace, Replace all and Cancel buttons. Its decisions are
// CfindReplaceDlgCore's; the window deletes itself when it closes.
#pragma once

#include <string>

#include "client/modules/find/findReplaceDlgCore.h"
#include "platform/wx/dialogWx.h"

class wxButton;
class wxCheckBox;
class wxComboBox;
class wxTextCtrl;

class CfindReplaceDlg : public platwx::Dialog {
  public:
    CfindReplaceDlg(wxWindow* parent, CeditNEditBase* pane, CdataAppParam* app, CmsgApi* msg,
                    int direction, const std::string& searchText, int flags, int caretSide);
    ~CfindReplaceDlg() override;

    CfindReplaceDlgCore& Core() { return core_; }

  private:
    using enum CfindReplaceDlgCore::ControlId;

    void UpdateButtons();
    std::string TakeReplacementText();
    void OnFindNext();
    void OnReplace();
    void OnReplaceAll();
    void OnClose();
    void ShowHistory(const std::string& current);
    void Acted();

    CfindReplaceDlgCore core_;
    wxTextCtrl* search_ = nullptr;
    wxCheckBox* matchCase_ = nullptr;
    wxCheckBox* regExp_ = nullptr;
    wxComboBox* replacement_ = nullptr;
    wxButton* findNext_ = nullptr;
    wxButton* replace_ = nullptr;
    wxButton* replaceAll_ = nullptr;
    wxButton* cancel_ = nullptr;
};
