// The syntax-analysis window of a translation child frame, as the frame
// keeps it: the frame owns the open window until the next analysis replaces
// it or the frame ends, and remembers where the last one stood, so that the
// next one opens there. The window may be closed by the user at any time;
// the handle then answers that it is gone.
#pragma once

#include <memory>

struct DquorinWindowRect {
    int x = -1;  // a negative position: nowhere yet
    int y = -1;
    int width = -1;
    int height = -1;
};

class CquorinAnalysisWindow {
  public:
    // Closes the window when it is still open.
    virtual ~CquorinAnalysisWindow() = default;
    // The window's rectangle on the screen; false once it was closed.
    virtual bool GetWindowRect(DquorinWindowRect* rect) const = 0;
};

struct DquorinAnalysisSlot {
    std::unique_ptr<CquorinAnalysisWindow> window;
    DquorinWindowRect savedRect;
};
