// What the file commands ask of the web windows: whether one is visible,
// activating the newest, opening a new one, and loading a page into the
// visible one. The web windows of the program realise it, in the commands'
// services; without it the web window commands report that they cannot run.
#pragma once

#include <string>

class CcmdFileWebApi {
  public:
    virtual ~CcmdFileWebApi() = default;
    // The visible document window is a web window.
    virtual bool IsWebWindowActive() = 0;
    // Activates the newest web window; false when there is none.
    virtual bool ActivateNewestWebWindow() = 0;
    // A new web window titled "読み込み中...", made visible, and the missing
    // hidden web documents; false when the window could not be made.
    virtual bool OpenWebWindow() = 0;
    // The visible web window loads base with the keyword appended,
    // percent-encoded in the code page (nothing for an empty base).
    virtual void NavigateActive(const std::string& base, const std::string& keyword,
                                int codePage) = 0;
};
