// A window for benchmarks of the editor pane core: a surface that only counts
// what it is asked to draw and font metrics of fixed widths (8 pixels a
// single byte, 16 a double-byte character, 16-pixel lines), so that the
// figures measure the core's layout and painting.
#pragma once

#include <string>

#include "client/modules/edit/pane/editNPaneHost.h"
#include "client/modules/edit/pane/editNViewApi.h"
#include "platform/drawSurface.h"
#include "platform/fontMetrics.h"

namespace benchsupport {

class CountingSurface : public plat::DrawSurface {
  public:
    void FillRect(int, int, int, int, uint32_t) override { ++calls; }
    void DrawLine(int, int, int, int, uint32_t) override { ++calls; }
    void DrawRect(int, int, int, int, uint32_t, int64_t) override { ++calls; }
    void FillPolygon(const plat::DrawPoint*, int, uint32_t) override { ++calls; }
    void DrawArc(int, int, int, int, int, int, uint32_t) override { ++calls; }
    void DrawText(int, int, const char*, int, int, bool, uint32_t, uint32_t, bool, int,
                  int) override {
        ++calls;
    }
    long calls = 0;
};

class FixedMetrics : public plat::FontMetrics {
  public:
    bool SetFonts(const plat::FontRequest&, const plat::FontRequest&) override { return true; }
    int CharWidth(int, const char*, int length) override { return length == 2 ? 16 : 8; }
    plat::FontMeasure Measure(int) override { return {16, 13, 2}; }
};

class BenchPaneHost : public CeditNPaneHost {
  public:
    plat::DrawSurface* BeginDraw() override { return &surface; }
    void EndDraw() override {}
    plat::FontMetrics& Metrics() override { return metrics; }
    int ScrollBarWidth() override { return 16; }
    void SetScrollBar(int, int) override {}
    bool HasFocus() override { return true; }
    void CreateCaret(int, int) override {}
    void DestroyCaret() override {}
    void MoveCaret(int, int) override {}
    void ShowCaret(bool) override {}
    void SetCompositionWindow(int, int, int) override {}
    void SetImeOpen(bool) override {}
    bool IsImeOpen() override { return false; }
    void CaptureMouse() override {}
    void ReleaseMouse() override {}
    bool HasCapture() override { return false; }
    void StartTimer(int) override {}
    void StopTimer() override {}
    bool IsCtrlDown() override { return false; }
    bool IsShiftDown() override { return false; }
    int WheelLines() override { return 3; }
    void SetCursor(Cursor) override {}
    void TrackContextMenu(const std::vector<DeditMenuItem>&, int, int) override {}

    CountingSurface surface;
    FixedMetrics metrics;
};

// A view of 1216 x 800 pixels: 49 rows of two text columns 592 pixels wide.
class BenchView : public CeditNViewApi {
  public:
    void GetClientSize(int* w, int* h) override {
        *w = 1216;
        *h = 800;
    }
    void SetDocModified(bool) override {}
    void PostTermUpdate() override {}
    bool IsActivePane(const CeditNEditBase*) override { return false; }
    bool IsTermLiveUpdate() override { return false; }
    void UpdateReverseGuidance() override {}
    int ShowProgress(const std::string&, const std::string&, int, int) override { return 0; }
    void CloseProgress() override {}
};

}  // namespace benchsupport
