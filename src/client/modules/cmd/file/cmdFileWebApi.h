// What the file commands ask of the web windows: whether one is visible,
// activating the newest, opening a new one, and loading a page into the
// visible one. The web windows of the program realise it and register it at
// start-up; without it the web window commands report that they cannot run.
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

namespace cmd_detail {
inline CcmdFileWebApi*& FileWebSlot() {
    static CcmdFileWebApi* web = nullptr;
    return web;
}
}  // namespace cmd_detail

inline void SetCmdFileWeb(CcmdFileWebApi* web) {
    cmd_detail::FileWebSlot() = web;
}
inline CcmdFileWebApi* CmdFileWeb() {
    return cmd_detail::FileWebSlot();
}
