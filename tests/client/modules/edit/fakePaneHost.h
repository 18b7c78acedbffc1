// A recording window for the editor pane core: it hands out a recording
// surface, measures with fixed widths, and keeps the caret, scroll bar,
// capture, timer, cursor and input-method state it was given.
#pragma once

#include <string>
#include <vector>

#include "client/modules/edit/pane/editNPaneHost.h"
#include "client/modules/edit/pane/editNViewApi.h"
#include "support/fixedFontMetrics.h"
#include "support/recordingDrawSurface.h"

// Tests set the public fields to steer the pane and read them to see what it asked for. Nothing
// here acts by itself: a started timer never ticks, so a test calls the pane's OnTimer.
class FakePaneHost : public CeditNPaneHost {
  public:
    plat::DrawSurface* BeginDraw() override {
        // Counted before the failure check, so an attempt that gets no surface counts too;
        // drawsEnded counts only the ends.
        ++draws;
        return failDraw ? nullptr : &surface;
    }
    void EndDraw() override { ++drawsEnded; }
    plat::FontMetrics& Metrics() override { return metrics; }
    int ScrollBarWidth() override { return 16; }
    void SetScrollBar(int maximum, int position) override {
        scrollMax = maximum;
        // A negative position updates the range alone and keeps the last position, which is -1
        // until one is given.
        if (position >= 0) {
            scrollPos = position;
        }
    }
    bool HasFocus() override { return focus; }
    void CreateCaret(int w, int h) override {
        caretExists = true;
        caretW = w;
        caretH = h;
    }
    // Only caretExists changes; size, position and caretShown keep their last values.
    void DestroyCaret() override { caretExists = false; }
    void MoveCaret(int x, int y) override {
        caretX = x;
        caretY = y;
    }
    void ShowCaret(bool show) override { caretShown = show; }
    void SetCompositionWindow(int x, int y, int) override {
        imeX = x;
        imeY = y;
    }
    // Keeps each request in order; IsImeOpen answers false whatever was asked.
    void SetImeOpen(bool open) override { imeOpen.push_back(open); }
    bool IsImeOpen() override { return false; }
    void CaptureMouse() override { capture = true; }
    void ReleaseMouse() override { capture = false; }
    bool HasCapture() override { return capture; }
    void StartTimer(int ms) override {
        // timerMs is nonzero while a timer runs, and timersStarted tells one long-running timer
        // from repeated starts.
        timerMs = ms;
        ++timersStarted;
    }
    void StopTimer() override { timerMs = 0; }
    bool IsCtrlDown() override { return ctrl; }
    bool IsShiftDown() override { return shift; }
    int WheelLines() override { return wheelLines; }
    void SetCursor(Cursor c) override { cursor = c; }
    void TrackContextMenu(const std::vector<DeditMenuItem>& items, int x, int y) override {
        menus.push_back({items, x, y});
    }

    testsupport::RecordingDrawSurface surface;
    testsupport::FixedFontMetrics metrics;
    bool failDraw = false;
    int draws = 0, drawsEnded = 0;
    int scrollMax = -1, scrollPos = -1;
    bool focus = true;
    bool caretExists = false, caretShown = false;
    int caretW = 0, caretH = 0, caretX = 0, caretY = 0, imeX = 0, imeY = 0;
    std::vector<bool> imeOpen;
    bool capture = false;
    int timerMs = 0, timersStarted = 0;
    bool ctrl = false, shift = false;
    int wheelLines = 3;
    Cursor cursor = kCursorArrow;
    struct Menu {
        std::vector<DeditMenuItem> items;
        int x;
        int y;
    };
    std::vector<Menu> menus;
};

class FakeView : public CeditNViewApi {
  public:
    void GetClientSize(int* w, int* h) override {
        *w = width;
        *h = height;
    }
    void SetDocModified(bool m) override { modified = m; }
    void PostTermUpdate() override { ++termUpdates; }
    // Answers true for any pane and so never tells linked panes apart.
    bool IsActivePane(const CeditNEditBase*) override { return true; }
    bool IsTermLiveUpdate() override { return liveUpdate; }
    void UpdateReverseGuidance() override { ++guidance; }
    // Tests set cancel to choose the answer the pane gets.
    int ShowProgress(const std::string&, const std::string& text, int, int) override {
        progress = text;
        return cancel;
    }
    // The marker tells a closed window from one showing an empty text.
    void CloseProgress() override { progress = "<closed>"; }

    // Less the 16-pixel scroll bar, 816 leaves the 800 pixels the layout tests count on.
    int width = 816, height = 200;
    bool modified = false;
    bool liveUpdate = false;
    int termUpdates = 0, guidance = 0, cancel = 0;
    std::string progress;
};
