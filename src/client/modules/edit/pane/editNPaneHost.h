// What an editor pane needs of the window that shows it: a surface to draw
// on, the font metrics, the caret and the input method's composition
// window, the vertical scroll bar, mouse capture, the auto-scroll timer, key
// state, the pointer's shape and context menus. The window class implements it and decides
// nothing; the core pane calls it.
#pragma once

#include <vector>

#include "client/modules/edit/pane/editNMenuItem.h"

namespace plat {
class DrawSurface;
class FontMetrics;
}  // namespace plat

class CeditNPaneHost {
  public:
    enum Cursor { kCursorArrow, kCursorIBeam, kCursorLeftMargin, kCursorSecond, kCursorWait };

    virtual ~CeditNPaneHost() = default;

    // A surface for drawing outside a paint request; null when none can be
    // had. What is drawn reaches the screen at EndDraw at the latest.
    virtual plat::DrawSurface* BeginDraw() = 0;
    virtual void EndDraw() = 0;
    virtual plat::FontMetrics& Metrics() = 0;
    virtual int ScrollBarWidth() = 0;
    // A negative position sets only the range 1 ... maximum.
    virtual void SetScrollBar(int maximum, int position) = 0;

    virtual bool HasFocus() = 0;
    virtual void CreateCaret(int width, int height) = 0;
    virtual void DestroyCaret() = 0;
    virtual void MoveCaret(int x, int y) = 0;
    virtual void ShowCaret(bool show) = 0;
    // Where the input method shows what is being composed, and with which
    // of the two fonts.
    virtual void SetCompositionWindow(int x, int y, int font) = 0;
    virtual void SetImeOpen(bool open) = 0;
    // The input method is open for the pane: it composes the pane's input.
    virtual bool IsImeOpen() = 0;

    virtual void CaptureMouse() = 0;
    virtual void ReleaseMouse() = 0;
    virtual bool HasCapture() = 0;
    virtual void StartTimer(int milliseconds) = 0;
    virtual void StopTimer() = 0;

    virtual bool IsCtrlDown() = 0;
    virtual bool IsShiftDown() = 0;
    // The desktop's wheel setting: lines per notch, above 100 = page mode.
    virtual int WheelLines() = 0;
    virtual void SetCursor(Cursor cursor) = 0;
    // Shows the menu at a point of the pane and returns when it closes; the
    // chosen item's id goes up the window chain as a command.
    virtual void TrackContextMenu(const std::vector<DeditMenuItem>& items, int x, int y) = 0;
};
