// What the dictionary commands ask of the main frame: the equivalents pane
// and its bar, the options sheet and the keyboard focus of a view. The main
// frame realises it, in the commands' services; without one the commands
// that need a window do nothing. Their own dialogs are in
// cmdTdicDialogsApi.h.
#pragma once

#include <string_view>

#include "client/modules/cmd/tdic/cmdTdicDialogsApi.h"

class CquorinViewApi;

class CcmdTdicWindowsApi {
  public:
    virtual ~CcmdTdicWindowsApi() = default;

    // ---- Equivalents bar and pane ----
    virtual bool IsEquivBarVisible() = 0;
    virtual void ShowEquivBar() = 0;
    // The pane has its look-up tab.
    virtual bool IsRobo() = 0;
    virtual void ActiveTab(int tab) = 0;
    // Looks the word up in the direction (0 English, 1 Japanese source).
    virtual void SetWordRobo(int direction, std::string_view word) = 0;

    // The options sheet of the translation settings; its result
    // (kCmdTdicIdOk when it closed with OK).
    virtual int ShowOptionSheet(int page, int subPage, int flag) = 0;
    // Gives the view the keyboard focus.
    virtual void FocusView(CquorinViewApi* view) = 0;
    // The part of speech the view keeps for its selected word, -1 for none.
    virtual int GetSelectedWordPos(CquorinViewApi* view) = 0;
};
