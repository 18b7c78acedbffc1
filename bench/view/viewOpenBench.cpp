// Opening a 100,000-sentence native file into a document window and showing
// its first screen: the window and its panes are made, the file is read into
// the panes' store, and the lower pane paints its first screen. Needs a
// display (xvfb-run -a bench_view); without one it reports why and skips.
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "client/modules/data/io/dataNativeFileReader.h"
#include "client/modules/data/io/dataNativeFileWriter.h"
#include "client/modules/data/store/dataNBase.h"
#include "client/modules/edit/wx/editNEditWnd.h"
#include "client/view/quorinEdit.h"
#include "client/wx/view/quorinDocPage.h"
#include "client/wx/view/quorinViewWnd.h"
#include "platform/fileSystem.h"
#include "support/fakeViewEnv.h"
#include "support/generatedSentence.h"

namespace {

// Times the opening of a large generated document in a real wxWidgets window, in three stages:
// making the window, reading the file into the lower pane's store, and taking a snapshot of that
// pane at the first sentence. The toolkit has to be started before a window is made, and the
// document is written to the temporary folder before the timed loop and removed after it. Stage
// times are summed over the passes and reported as means.
constexpr int kSentences = 100000;

std::string Folder() {
    return std::filesystem::temp_directory_path().string() + "/";
}

bool StartToolkit() {
    // The lambda runs on the first call only; later calls return its result, so the toolkit is not
    // started twice. DISPLAY is checked first, before wxWidgets is touched.
    static const bool started = [] {
        if (std::getenv("DISPLAY") == nullptr) {
            return false;
        }
        // Static because wxEntryStart takes argc by reference and the toolkit may go on using the
        // arguments after this function returns.
        static int argc = 1;
        static char name[] = "bench_view";
        static char* argv[] = {name, nullptr};
        // Set before wxEntryStart, which then uses this object; no application class is registered
        // here for it to create.
        wxApp::SetInstance(new wxApp);
        return wxEntryStart(argc, argv);
    }();
    return started;
}

// A generated document written once as a native file.
std::string NativeFile() {
    const std::string path = Folder() + "bench_view_native.edh";
    CdataNBase store;
    store.Init(nullptr, 0x0100, "/", Folder().c_str(), 1);
    benchsupport::RealisticText gen(7);
    for (int i = 0; i < kSentences; ++i) {
        // Sentence and translation are drawn in separate statements, which fixes the order in
        // which they use the shared generator. As two arguments of one call, that order would be
        // left to the compiler.
        const std::string s = benchsupport::GeneratedSentence(gen);
        const std::string t = benchsupport::GeneratedTranslation(gen);
        store.InsertSent(i, s.c_str(), t.c_str(), 0x0101, 0, nstore::ListMode::kSentences, nullptr,
                         1, 0);
    }
    DdataNativeFileParts parts;
    parts.extension = ".txt";
    parts.title = "Tolvane";
    parts.defwordBlock = "DFWD00000";
    CdataNativeFileWriter(store).WriteNativeFile(path.c_str(), parts, 1);
    return path;
}

void BM_OpenIntoWindowFirstScreen(benchmark::State& state) {
    if (!StartToolkit()) {
        state.SkipWithError("no display: run under xvfb-run -a");
        return;
    }
    const std::string path = NativeFile();
    FakeViewEnv env;
    env.engineUsable = false;
    double windowMs = 0;
    double readMs = 0;
    double paintMs = 0;
    using Clock = std::chrono::steady_clock;
    // The earlier point comes first; a gap of 1,500 microseconds gives 1.5.
    const auto ms = [](Clock::time_point a, Clock::time_point b) {
        return std::chrono::duration<double, std::milli>(b - a).count();
    };
    for (auto _ : state) {
        const Clock::time_point t0 = Clock::now();
        auto* frame = new wxFrame(nullptr, wxID_ANY, "bench", wxDefaultPosition, wxSize(1000, 700));
        auto* page = new CquorinDocPage(frame, 0, &env, nullptr, nullptr, nullptr);
        frame->Show();
        CquorinViewWnd* view = page->View();
        if (page->CreateView("/", Folder().c_str()) != 0) {
            state.SkipWithError("the view refused to open");
            break;
        }
        CeditNEditBase& pane = view->LowerWindow()->Pane();
        const Clock::time_point t1 = Clock::now();
        DdataNativeFileParts parts;
        if (CdataNativeFileReader(*pane.GetStore()).ReadNativeFile(path.c_str(), parts) != 0) {
            state.SkipWithError("the file did not open");
            break;
        }
        const Clock::time_point t2 = Clock::now();
        pane.GetDisplay()->ResetDigits();
        pane.ScrollToSentence(1);
        // No event loop runs between the stages, so the pane is drawn by a direct call instead of
        // waiting for a paint event.
        benchmark::DoNotOptimize(view->LowerWindow()->Snapshot());
        const Clock::time_point t3 = Clock::now();
        windowMs += ms(t0, t1);
        readMs += ms(t1, t2);
        paintMs += ms(t2, t3);
        // Destroy only queues a top-level window for deletion; ProcessIdle then deletes it, so
        // windows do not pile up from pass to pass. The pause keeps this out of the benchmark's
        // own time, and the stage sums already exclude it.
        state.PauseTiming();
        frame->Destroy();
        wxTheApp->ProcessIdle();
        state.ResumeTiming();
    }
    // Sums of 90, 600 and 30 ms over 3 passes are reported as 30, 200 and 10.
    const double n = static_cast<double>(state.iterations());
    state.counters["window_ms"] = windowMs / n;
    state.counters["read_ms"] = readMs / n;
    state.counters["first_screen_ms"] = paintMs / n;
    state.counters["sentences"] = kSentences;
    plat::RemoveFile(path);
}
BENCHMARK(BM_OpenIntoWindowFirstScreen)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
