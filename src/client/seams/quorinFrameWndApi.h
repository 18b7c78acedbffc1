// What the settings object's frame map asks of a window that owns document
// parameters: a translation child frame, or the hidden work window of a
// reverse translation. The window classes implement it and register
// themselves with CdataAppParam::SetDocParam.
#pragma once

class CquorinFrameWndApi {
  public:
    enum Kind { kOtherWindow, kChildFrame, kVerifyTranWindow };

    virtual ~CquorinFrameWndApi() = default;

    // The window's class, as a run-time class test tells it.
    virtual Kind GetFrameWndKind() const = 0;
    // The window and its parents are visible.
    virtual bool IsWindowVisible() const = 0;
    // The window's own visible style bit.
    virtual bool HasVisibleStyle() const = 0;
    // Child frames: shows or hides the frame's progress bar.
    virtual void ShowProgressBar(bool show) = 0;
    // A child frame: a translation runs in its active pane. The reverse-
    // translation window: its manager reports work in progress.
    virtual bool IsTranslating() const = 0;
    // Asks the multiple-document client window to maximize this frame.
    virtual void MaximizeInParent() = 0;
};
