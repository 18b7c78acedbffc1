// The window of one sentence-pair editor pane: a wxWindow with a vertical
// scroll bar that owns the pane core (CeditNEditBase), turns its events into
// core calls (the mouse into the pane's mouse entry points, which a derived
// pane overrides) and gives the core what it asks of a window. The core draws
// into a back buffer the size of the client area; a paint request shows the
// buffer (painting it first when it is stale).
#pragma once

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/timer.h>
#include <wx/window.h>

#include <memory>
#include <optional>

#include "client/modules/edit/pane/editNEditBase.h"
#include "client/modules/edit/pane/editNPaneHost.h"
#include "platform/wx/drawSurfaceWx.h"
#include "platform/wx/fontMetricsWx.h"
#include "platform/wx/inputContextWx.h"

class CeditNEditWnd : public wxWindow, public CeditNPaneHost {
  public:
    // pane: the core the window owns, a derived pane of the program's views
    // or, when null, a plain CeditNEditBase.
    CeditNEditWnd(wxWindow* parent, wxWindowID id, std::unique_ptr<CeditNEditBase> pane = nullptr);
    ~CeditNEditWnd() override;

    CeditNEditBase& Pane() { return *pane_; }
    // Paints the whole pane into a bitmap of the client area, as a paint
    // request would show it.
    wxBitmap Snapshot();
    // Paints the whole pane again at the next paint request.
    void RefreshAll();

    // CeditNPaneHost, beside the window's own members of the same names
    using wxWindow::HasCapture;
    using wxWindow::HasFocus;
    using wxWindow::SetCursor;
    plat::DrawSurface* BeginDraw() override;
    void EndDraw() override;
    plat::FontMetrics& Metrics() override { return metrics_; }
    int ScrollBarWidth() override;
    void SetScrollBar(int maximum, int position) override;
    bool HasFocus() override;
    void CreateCaret(int width, int height) override;
    void DestroyCaret() override;
    void MoveCaret(int x, int y) override;
    void ShowCaret(bool show) override;
    void SetCompositionWindow(int x, int y, int font) override;
    void SetImeOpen(bool open) override;
    bool IsImeOpen() override { return inputContext_.IsOpen(); }
    void CaptureMouse() override;
    void ReleaseMouse() override;
    bool HasCapture() override;
    void StartTimer(int milliseconds) override;
    void StopTimer() override;
    bool IsCtrlDown() override;
    bool IsShiftDown() override;
    int WheelLines() override;
    void SetCursor(Cursor cursor) override;
    void TrackContextMenu(const std::vector<DeditMenuItem>& items, int x, int y) override;

  private:
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnScroll(wxScrollWinEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnChar(wxKeyEvent& event);
    void OnFocus(wxFocusEvent& event);
    void OnTimer(wxTimerEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void EnsureBuffer();
    // Draws the whole pane into the buffer, which is then up to date.
    void PaintWholeBuffer();
    // Text typed or committed by the input method, in at the caret as one
    // edit; characters without a Shift-JIS form are refused with the bell.
    void InsertTyped(const wxString& text);
    void DrawPreedit(wxDC& dc);

    std::unique_ptr<CeditNEditBase> pane_;
    plat::WxFontMetrics metrics_;
    wxBitmap buffer_;
    bool bufferStale_ = true;
    wxMemoryDC memoryDc_;
    std::optional<plat::WxDrawSurface> surface_;
    int caretX_ = 0;
    int caretY_ = 0;
    int caretHeight_ = 0;
    platwx::InputContext inputContext_{
        *this, {[this](const wxString& text) { InsertTyped(text); }, [this] { Refresh(false); }}};
    plat::WxDrawSurface* paintSurface_ = nullptr;
    wxTimer timer_;
    int wheelRotation_ = 0;
};
