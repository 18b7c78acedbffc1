// The wait cursor and the status-bar text of the application's main window,
// for code below the user interface that runs long operations. The window
// layer registers its implementation when the main window exists; until
// then (and in tools and tests without windows) both calls do nothing.
#pragma once

#include <string_view>

namespace plat {

class UiStatus {
  public:
    virtual ~UiStatus() = default;
    // +1 starts (another level of) the wait cursor, -1 ends one.
    virtual void WaitCursor(int delta) = 0;
    virtual void StatusText(std::string_view text) = 0;
};

// Registers the main window's implementation; null removes it.
void SetUiStatus(UiStatus* status);
UiStatus* GetUiStatus();

}  // namespace plat
