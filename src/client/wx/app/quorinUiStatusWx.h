// The main window's wait cursor and status-line message for the code below
// the windows (file operations, the segmenter, the checker's start, the
// translation commands). The cursor nests: each +1 is ended by one -1, a -1
// without its +1 is ignored, and the levels still open when the window goes
// are ended with it, so an operation that failed half-way cannot leave the
// cursor busy. While no window is shown (the checker's start, before the main
// window) a level is counted but the toolkit's busy cursor is not made: nobody
// would see it, and making it loads the cursor theme and sets it on every
// window. Calls from another thread are handed to the window's thread; one
// still queued when this goes (the window closes first) is dropped.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/uiStatus.h"

class wxFrame;

class CquorinUiStatusWx : public plat::UiStatus {
  public:
    explicit CquorinUiStatusWx(wxFrame& frame);
    ~CquorinUiStatusWx() override;
    CquorinUiStatusWx(const CquorinUiStatusWx&) = delete;
    CquorinUiStatusWx& operator=(const CquorinUiStatusWx&) = delete;

    void WaitCursor(int delta) override;
    // The text is in the program's Shift-JIS; it goes to the message field.
    void StatusText(std::string_view text) override;

    // The wait-cursor levels open now.
    void EndAllWaits();

  private:
    wxFrame& frame_;
    // Each open level, innermost last: whether it began the toolkit's busy
    // cursor, which its end then ends.
    std::vector<bool> levels_;
    // Ends with this: a call handed to the window's thread runs only while
    // it lasts.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
