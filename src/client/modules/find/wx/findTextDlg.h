// The modeless find dialog (738 "文字列を検索") of a document view or of the
// web view: search text (several lines, several strings), case, regular
// expression or whole word, direction, Find next and Cancel. For a document
// view Find next runs the find-next or find-previous command on the pane;
// for the web view it hands the search to the view's own find. Its
// decisions are CfindTextDlgCore's; the window deletes itself when it closes.
#pragma once

#include <functional>
#include <string>

#include "client/modules/cmd/cmdContext.h"
#include "client/modules/find/findTextDlgCore.h"
#include "platform/wx/dialogWx.h"

class wxButton;
class wxCheckBox;
class wxRadioButton;
class wxTextCtrl;

class CfindTextDlg : public platwx::Dialog {
  public:
    // pane null: the web view's dialog, whose webFind performs the search.
    // commands: what the find commands it starts are given.
    CfindTextDlg(wxWindow* parent, const DcmdContext& commands, CeditNEditBase* pane, int direction,
                 const std::string& searchText, int flags, int caretSide,
                 std::function<void()> webFind = {});

    CfindTextDlgCore& Core() { return core_; }

  private:
    using enum CfindTextDlgCore::ControlId;

    int ReadFlags() const;
    void UpdateControls();
    void OnFindNext();

    CfindTextDlgCore core_;
    DcmdContext commands_;
    std::function<void()> webFind_;
    wxTextCtrl* search_ = nullptr;
    wxCheckBox* matchCase_ = nullptr;
    wxCheckBox* regExp_ = nullptr;
    wxCheckBox* wholeWord_ = nullptr;
    wxRadioButton* up_ = nullptr;
    wxRadioButton* down_ = nullptr;
    wxButton* findNext_ = nullptr;
};
