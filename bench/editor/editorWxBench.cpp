// Painting one screen of a 100,000-sentence document through the real editor
// window: the pane core drawing through wxWidgets into the window's
// wxBufferedPaintDC on a paint request, fonts measured by the toolkit, as the
// user sees it when scrolling. The core-only figures are in editorBench.cpp.
//
// It needs a display: run it under xvfb-run -a -s "-screen 0 1280x1024x24".
// Without DISPLAY it says so and ends.
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "client/modules/data/store/dataNBase.h"
#include "client/modules/edit/pane/editNViewApi.h"
#include "client/modules/edit/wx/editNEditWnd.h"
#include "support/benchPaneHost.h"
#include "support/editorDocument.h"
#include "support/editorWindowFonts.h"

namespace {

constexpr int kPairs = 100000;

// The benchmark's view with the window's real client size.
class WindowView : public benchsupport::BenchView {
  public:
    explicit WindowView(wxWindow*& window) : window_(window) {}
    void GetClientSize(int* w, int* h) override { window_->GetClientSize(w, h); }

  private:
    wxWindow*& window_;
};

struct Window {
    Window() {
        folder = std::filesystem::temp_directory_path() /
                 ("tolvane-editorwx-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        frame = new wxFrame(nullptr, wxID_ANY, "Tolvane editor pane", wxDefaultPosition,
                            wxSize(1000, 720));
        window = new CeditNEditWnd(frame, wxID_ANY);
        shown = window;
        frame->Show();
        wxYield();
        CeditNEditBase& pane = window->Pane();
        ok = pane.Create(&view, window,
                         CeditNEditBase::kUpperPane | CeditNEditBase::kEnglishToJapanese, nullptr,
                         4, "/", (folder.string() + "/").c_str()) == 0;
        if (!ok) {
            return;
        }
        benchsupport::FillEditorDocument(*pane.GetStore(), kPairs);
        testsupport::ShowWithStandardFonts(*window, 50000);
        wxYield();
    }
    ~Window() {
        frame->Destroy();
        wxYield();
        std::filesystem::remove_all(folder);
    }

    std::filesystem::path folder;
    wxFrame* frame = nullptr;
    CeditNEditWnd* window = nullptr;
    wxWindow* shown = nullptr;
    WindowView view{shown};
    bool ok = false;
};

void BM_PaintOneScreenThroughTheWindow(benchmark::State& state) {
    Window w;
    if (!w.ok) {
        state.SkipWithError("the pane could not be created");
        return;
    }
    for (auto _ : state) {
        // The whole client area is painted again on the next paint request,
        // which Update handles at once.
        w.window->RefreshAll();
        w.window->Update();
    }
    state.counters["rows"] = w.window->Pane().GetVisibleRowCount();
    state.counters["width"] = w.window->GetClientSize().GetWidth();
    state.counters["height"] = w.window->GetClientSize().GetHeight();
}
BENCHMARK(BM_PaintOneScreenThroughTheWindow)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (std::getenv("DISPLAY") == nullptr) {
        std::printf(
            "bench_editorwx paints through a real window and needs a display; run it as\n"
            "  xvfb-run -a -s \"-screen 0 1280x1024x24\" %s\n",
            argv[0]);
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "the display cannot be opened\n");
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    wxEntryCleanup();
    return 0;
}
