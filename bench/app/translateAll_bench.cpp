// Translate all in a document window of the real program, next to the
// glossing engine alone, in one process and one run. The program starts in
// this process as it does from the desktop (settings, engine, main window);
// a text of realistic sentences (English or Japanese) is opened into a
// window and Translate all is chosen from the main window's menu; the
// toolkit's own event loop runs until the run has ended. The peer is the
// engine of the same direction translating the same sources synchronously
// on this thread, without a window. Every stored translation must be the
// engine's bytes for its source, or the benchmark fails. The printed line
// gives both times, one repaint of the main window, and the ratio of the
// window's time to twice the engine's plus one repaint (at most 1 is the
// goal). Needs a display: xvfb-run -a bench/app/bench_translateall.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <time.h>
#include <wx/evtloop.h>
#include <wx/modalhook.h>
#include <wx/timer.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "client/doc/quorinDoc.h"
#include "client/modules/cmd/file/cmdFileHost.h"
#include "client/modules/data/store/dataNBase.h"
#include "client/quorinChildFrameApi.h"
#include "client/quorinCommandIds.h"
#include "client/wx/app/quorinApp.h"
#include "client/wx/app/quorinDocuments.h"
#include "components/mtbridge/mtBridgeGlossEngine.h"
#include "platform/fileSystem.h"
#include "platform/wx/commandIdWx.h"
#include "support/inProcessProgramHome.h"
#include "support/realisticText.h"
#include "support/tempDir.h"

namespace {

CquorinApp* g_app = nullptr;
testsupport::TempDir* g_home = nullptr;
// Set when a run failed or the outputs disagreed: the program then fails.
bool g_failed = false;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from) {
    return std::chrono::duration<double>(Clock::now() - from).count();
}

double ProcessCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Every question a dialog would ask is answered "No" without showing it.
class NoAnswers : public wxModalDialogHook {
  public:
    int Enter(wxDialog*) override { return wxID_NO; }
    void Exit(wxDialog*) override {}
};

// The pre-open dialog as a person would confirm it for the bench's direction.
class PreOpenChoice : public CcmdFileDialogsApi {
  public:
    bool RunFileDialog(const DcmdFileDialogRequest&, DcmdFileDialogChoice*) override {
        return false;
    }
    bool RunPreOpenDialog(const DcmdPreOpenRequest& request, DcmdPreOpenChoice* choice) override {
        choice->direction = direction;
        choice->codePage = request.codePage;
        choice->eightBit = 1;
        return true;
    }
    void ShowFileProperties(const DdataDocParamFileDetail&) override {}

    int direction = 0;
};

void Choose(int commandId) {
    wxCommandEvent event(wxEVT_MENU, platwx::WxIdFromCommand(commandId));
    event.SetEventObject(g_app->MainFrame());
    g_app->MainFrame()->GetEventHandler()->ProcessEvent(event);
}

CquorinDoc* ActiveDocument() {
    CquorinDocWindow* window = g_app->Documents().Active();
    return window != nullptr ? &window->Document() : nullptr;
}

// Runs the program's event loop until done() holds, checked every 5 ms;
// false after the time-out.
bool RunLoopUntil(const std::function<bool()>& done, int seconds) {
    if (done()) {
        return true;
    }
    wxGUIEventLoop loop;
    const Clock::time_point end = Clock::now() + std::chrono::seconds(seconds);
    bool reached = false;
    wxTimer check;
    check.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        reached = done();
        if (reached || Clock::now() > end) {
            loop.Exit();
        }
    });
    check.Start(5);
    loop.Run();
    check.Stop();
    return reached;
}

std::string StoredText(CdataNBase& store, int sentence, int side) {
    const char* text = store.GetText(sentence, side, 1);
    return text != nullptr ? text : "";
}

// The text of the sentences, five to a paragraph.
std::string TextOf(const std::vector<std::string>& sentences, bool japanese) {
    std::string text;
    for (size_t i = 0; i < sentences.size(); ++i) {
        text += sentences[i];
        text += i % 5 == 4 ? "\n\n" : (japanese ? "" : " ");
    }
    return text;
}

void TranslateAll(benchmark::State& state, int direction) {
    const int count = static_cast<int>(state.range(0));
    const bool japanese = direction == 1;
    benchsupport::RealisticText generator(17);
    std::vector<std::string> sentences;
    for (int i = 0; i < count; ++i) {
        sentences.push_back(japanese ? generator.Japanese() : generator.English());
    }
    const std::string path =
        g_home->Folder() + (japanese ? "sentences-je.txt" : "sentences-ej.txt");
    if (plat::ReplaceFileContents(path, TextOf(sentences, japanese)) != 0) {
        state.SkipWithError("the text could not be written");
        return;
    }
    CmtBridgeGlossEngine peerEngine(direction);
    if (!peerEngine.Start(TOLVANE_STAGE_DIR "/")) {
        state.SkipWithError(peerEngine.GetError().c_str());
        return;
    }
    std::unique_ptr<CmtBridgeBase> peer = peerEngine.Open(nullptr, nullptr);
    PreOpenChoice preOpen;
    preOpen.direction = direction;
    g_app->CommandServices().fileDialogs = &preOpen;

    double windowSeconds = 0;
    double windowCpu = 0;
    double engineSeconds = 0;
    double engineCpu = 0;
    double repaintSeconds = 0;
    int stored = 0;
    for (auto _ : state) {
        if (g_app->OpenDocumentFile(path.c_str()) == nullptr ||
            !RunLoopUntil([] { return ActiveDocument() != nullptr; }, 60)) {
            g_failed = true;
            state.SkipWithError("the text did not open");
            break;
        }
        CquorinDoc* document = ActiveDocument();
        CdataNBase* store = document->GetStore();
        stored = store->GetSentCount();

        Clock::time_point start = Clock::now();
        double cpu = ProcessCpuSeconds();
        Choose(kCmdTranslateAll);
        const bool ended =
            RunLoopUntil([] { return !g_app->GetActiveChildFrame()->IsTranslating(); }, 600);
        windowSeconds += Seconds(start);
        windowCpu += ProcessCpuSeconds() - cpu;
        if (!ended) {
            g_failed = true;
            state.SkipWithError("the run did not end");
            break;
        }

        start = Clock::now();
        g_app->MainFrame()->Refresh();
        g_app->MainFrame()->Update();
        repaintSeconds += Seconds(start);

        // The peer: the same sources through the engine alone.
        std::vector<std::string> sources;
        for (int n = 1; n <= stored; ++n) {
            sources.push_back(StoredText(*store, n, 0));
        }
        std::vector<std::string> expected;
        expected.reserve(sources.size());
        start = Clock::now();
        cpu = ProcessCpuSeconds();
        for (const std::string& source : sources) {
            CmtBridgeParam block;
            block.SetTranslateOriginalText(0, source);
            peer->Request(eRequestTypeTranslate, &block);
            peer->Request(eRequestTypeTranslateResult, &block);
            expected.push_back(block.GetTranslateText());
        }
        engineSeconds += Seconds(start);
        engineCpu += ProcessCpuSeconds() - cpu;

        int differing = 0;
        for (int n = 1; n <= stored; ++n) {
            const std::string translation = StoredText(*store, n, 1);
            if (translation != expected[static_cast<size_t>(n - 1)]) {
                if (differing++ == 0) {
                    std::fprintf(stderr, "sentence %d: stored \"%s\", the engine's \"%s\"\n", n,
                                 translation.c_str(), expected[static_cast<size_t>(n - 1)].c_str());
                }
            }
        }
        Choose(kCmdFileClose);
        RunLoopUntil([] { return ActiveDocument() == nullptr; }, 60);
        if (differing != 0) {
            g_failed = true;
            state.SkipWithError("stored translations differ from the engine's");
            break;
        }
    }
    g_app->CommandServices().fileDialogs = nullptr;
    const double n = static_cast<double>(state.iterations());
    if (n == 0 || stored == 0) {
        return;
    }
    windowSeconds /= n;
    engineSeconds /= n;
    repaintSeconds /= n;
    state.counters["sentences"] = stored;
    state.counters["window_s"] = windowSeconds;
    state.counters["window_cpu_s"] = windowCpu / n;
    state.counters["engine_s"] = engineSeconds;
    state.counters["engine_cpu_s"] = engineCpu / n;
    state.counters["repaint_ms"] = repaintSeconds * 1e3;
    state.counters["window_per_s"] = stored / windowSeconds;
    state.counters["engine_per_s"] = stored / engineSeconds;
    const double goal = 2 * engineSeconds + repaintSeconds;
    std::printf(
        "%s, %d sentences: window %.3f s, glossing engine alone %.3f s, one repaint %.1f ms; "
        "window / (2 x engine + repaint) = %.2f (goal at most 1)\n",
        japanese ? "Japanese to English" : "English to Japanese", stored, windowSeconds,
        engineSeconds, repaintSeconds * 1e3, windowSeconds / goal);
}

void BM_TranslateAllEnglish(benchmark::State& state) {
    TranslateAll(state, 0);
}
void BM_TranslateAllJapanese(benchmark::State& state) {
    TranslateAll(state, 1);
}
BENCHMARK(BM_TranslateAllEnglish)->Arg(10000)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_TranslateAllJapanese)->Arg(10000)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (std::getenv("DISPLAY") == nullptr) {
        std::fprintf(stderr, "no display: run under xvfb-run -a\n");
        return 1;
    }
    testsupport::TempDir home;
    g_home = &home;
    testsupport::UseInProcessProgramHome(home);

    auto* app = new CquorinApp;
    wxApp::SetInstance(app);
    int toolkitArgc = 1;
    char* toolkitArgv[] = {argv[0], nullptr};
    if (!wxEntryStart(toolkitArgc, toolkitArgv)) {
        std::fprintf(stderr, "the toolkit did not start\n");
        return 1;
    }
    NoAnswers answers;
    answers.Register();
    int result = 1;
    if (app->CallOnInit() && app->MainFrame() != nullptr) {
        g_app = app;
        app->CallAfter([app, &result] {
            result = benchmark::RunSpecifiedBenchmarks() > 0 && !g_failed ? 0 : 1;
            app->MainFrame()->Close(true);
        });
        app->OnRun();
        app->OnExit();
    } else {
        std::fprintf(stderr, "the program did not start\n");
    }
    answers.Unregister();
    wxEntryCleanup();
    benchmark::Shutdown();
    return result;
}
