// What the find commands ask of the window layer: to show the modeless find,
// replace, unknown-word and sentence-jump dialogs (a second request shows
// the existing window), to give a view the keyboard focus back, and the
// toolbar's web-search keyword. The window library of this module (find/wx)
// realises it and the application puts it in the commands' services; without
// one the commands that open dialogs do nothing. Used on the user-interface thread only.
#pragma once

#include <string>

class CeditNEditBase;
class CmtBridgeBase;
class CquorinViewApi;

class CfindDialogHost {
  public:
    virtual ~CfindDialogHost() = default;

    // The view's find dialog over its active pane, with the pane's current
    // search text, the direction's flags and the caret's side.
    virtual void ShowFindDialog(CquorinViewApi* view, CeditNEditBase* pane, int direction,
                                const std::string& searchText, int flags, int caretSide) = 0;
    virtual void ShowJumpDialog(CquorinViewApi* view, CeditNEditBase* pane, int sentence) = 0;
    // The pane's replace dialog; it registers itself with the pane.
    virtual void ShowReplaceDialog(CeditNEditBase* pane, int direction,
                                   const std::string& searchText, int flags, int caretSide) = 0;
    // The pane's unknown-word dialog on the word found first.
    virtual void ShowUnknownWordDialog(CeditNEditBase* pane, CmtBridgeBase* engine,
                                       const std::string& word, int sentence, int position) = 0;
    virtual void FocusView(CquorinViewApi* view) = 0;
    // The keyword in the toolbar's web-search box.
    virtual std::string GetWebSearchKeyword() = 0;
    virtual void SetWebSearchKeyword(const std::string& keyword) = 0;
};
