// The find dialogs as windows: the find and jump dialogs of each view and
// the replace and unknown-word dialogs of each pane, created on demand under
// the given parent and raised when asked again while open; and the toolbar's
// web-search keyword. The application makes one, with its main frame,
// command poster and the way it gives a view the focus, and registers it
// with SetFindDialogHost.
#pragma once

#include <wx/dialog.h>
#include <wx/weakref.h>

#include <type_traits>

#include <functional>
#include <map>
#include <string>

#include "client/modules/cmd/cmdContext.h"
#include "client/modules/find/findDialogHost.h"

namespace plat {
class CommandPoster;
}

class CfindWxDialogHost : public CfindDialogHost {
  public:
    // commands: what the dialogs' commands are given.
    CfindWxDialogHost(wxWindow* parent, plat::CommandPoster* poster,
                      std::function<void(CquorinViewApi*)> focusView, const DcmdServices* commands);

    void ShowFindDialog(CquorinViewApi* view, CeditNEditBase* pane, int direction,
                        const std::string& searchText, int flags, int caretSide) override;
    void ShowJumpDialog(CquorinViewApi* view, CeditNEditBase* pane, int sentence) override;
    void ShowReplaceDialog(CeditNEditBase* pane, int direction, const std::string& searchText,
                           int flags, int caretSide) override;
    void ShowUnknownWordDialog(CeditNEditBase* pane, CmtBridgeBase* engine, const std::string& word,
                               int sentence, int position) override;
    void FocusView(CquorinViewApi* view) override;
    std::string GetWebSearchKeyword() override;
    void SetWebSearchKeyword(const std::string& keyword) override;
    // The toolbar's web-search box, once the main frame has one; until
    // then the keyword comes from the selection only.
    void SetWebKeywordBox(std::function<std::string()> read,
                          std::function<void(const std::string&)> write);

  private:
    wxWindow* parent_;
    plat::CommandPoster* poster_;
    std::function<void(CquorinViewApi*)> focusView_;
    const DcmdServices* commands_;
    std::function<std::string()> readKeyword_;
    std::function<void(const std::string&)> writeKeyword_;
    std::map<CquorinViewApi*, wxWeakRef<wxDialog>> find_;
    std::map<CquorinViewApi*, wxWeakRef<wxDialog>> jump_;
    std::map<CeditNEditBase*, wxWeakRef<wxDialog>> replace_;
    std::map<CeditNEditBase*, wxWeakRef<wxDialog>> unknown_;
};
