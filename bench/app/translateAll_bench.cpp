// Translate all in a document window of the real program, next to the
// glossing engine alone, in one process and one run. The program starts in
// this process as it does from the desktop (settings, engine, main window);
// a text of realistic sentences (English or Japanese) is opened into a
// window and Translate all is chosen from the main window's menu; the
// toolkit's own event loop runs until the run has ended. The peer is the
// engine of the same direction translating the same sources synchronously
// on this thread, without a window. Every stored translation must be the
// engine's bytes for its source (a sentence opened locked as its own
// translation keeps its source), and the window's progress line must end
// full with the time the run took, or the benchmark fails. The printed line
// gives both times, one repaint of the main window, and the ratio of the
// window's time to twice the engine's plus one repaint (at most 1 is the
// goal). The last rows press Escape in the editor pane during a run, the
// key the user stops it with, and checks that the run ends at once with
// the translations done so far exact, and a click on the toolbar's 中止
// beside it, which must be as quick: the button acts on its press, as the
// key does, and both are timed from the press, each the median of several
// stops. The text is the benchmarks' generator's running prose. Needs a
// display: xvfb-run -a bench/app/bench_translateall.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <time.h>
#include <wx/aui/auibar.h>
#include <wx/gauge.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "client/doc/quorinDoc.h"
#include "client/modules/cmd/file/cmdFileHost.h"
#include "client/modules/data/store/dataNBase.h"
#include "client/modules/data/store/dataNTypes.h"
#include "client/modules/edit/wx/editNEditWnd.h"
#include "client/seams/quorinChildFrameApi.h"
#include "client/seams/quorinCommandIds.h"
#include "client/wx/app/quorinApp.h"
#include "client/wx/app/quorinDocuments.h"
#include "client/wx/doc/quorinDocWindow.h"
#include "client/wx/view/quorinDocPage.h"
#include "client/wx/view/quorinViewWnd.h"
#include "components/mtbridge/mtBridgeGlossEngine.h"
#include "platform/fileSystem.h"
#include "platform/wx/commandIdWx.h"
#include "support/goals.h"
#include "support/inProcessApp.h"
#include "support/inProcessProgramHome.h"
#include "support/median.h"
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

using benchsupport::PreOpenChoice;

void Choose(int commandId) {
    benchsupport::Choose(*g_app, commandId);
}

CquorinDoc* ActiveDocument() {
    return benchsupport::ActiveDocument(*g_app);
}

using benchsupport::RunLoopUntil;

// The document window's progress line: its gauge's value and its text, as
// a person reads them; value -1 when the window has none.
struct ProgressLine {
    int value = -1;
    std::string text;
};

// The line is a gauge with its text beside it in one panel.
void FindProgress(wxWindow* window, ProgressLine* line) {
    for (wxWindow* child : window->GetChildren()) {
        if (auto* gauge = dynamic_cast<wxGauge*>(child)) {
            line->value = gauge->GetValue();
            for (wxWindow* sibling : window->GetChildren()) {
                if (auto* label = dynamic_cast<wxStaticText*>(sibling)) {
                    line->text += label->GetLabel().utf8_string();
                }
            }
            return;
        }
        FindProgress(child, line);
    }
}

ProgressLine ActiveProgress() {
    ProgressLine line;
    if (CquorinDocWindow* window = g_app->Documents().Active()) {
        FindProgress(&window->Page(), &line);
    }
    return line;
}

std::string StoredText(CdataNBase& store, int sentence, nstore::Side side) {
    const char* text = store.GetText(sentence, side, nstore::ListMode::kSentences);
    return text != nullptr ? text : "";
}

// Whether the sentence was opened locked with its source as its translation
// (a text without a letter, or one that is not ordinary text): the run
// passes it over and never asks the engine for it.
bool KeptAsItsOwnTranslation(CdataNBase& store, int sentence) {
    return (store.GetStatus(sentence, nstore::ListMode::kSentences) & nsent::kTransLock) != 0;
}

// The generator's running prose in the direction's source language (titles,
// abbreviations, amounts, quotations and the rest), in paragraphs of one to
// eight sentences as a word processor saves them, count sentences in all.
// The file's path, empty when it could not be written.
std::string WriteText(int direction, int count) {
    const bool japanese = direction == 1;
    benchsupport::RealisticText gen(japanese ? 31 : 37);
    std::string text;
    for (int sentences = 0; sentences < count;) {
        const int paragraph = std::min(count - sentences, 1 + static_cast<int>(gen.Next() % 8));
        for (int i = 0; i < paragraph; ++i) {
            if (i > 0 && !japanese) {
                text += ' ';
            }
            text += japanese ? gen.RunningJapanese() : gen.RunningEnglish();
        }
        sentences += paragraph;
        text += "\n\n";
    }
    const std::string path = g_home->Folder() + (japanese ? "prose-je.txt" : "prose-ej.txt");
    return plat::ReplaceFileContents(path, text) == 0 ? path : "";
}

// Escape pressed in the window's editor pane. The key event goes through
// the pane's own handlers, as the toolkit hands them a key press: under the
// bench's bare X server, without a window manager, an Escape sent through
// the toolkit's input simulator never reached the pane.
bool PressEscapeInEditorPane() {
    CquorinDocWindow* window = g_app->Documents().Active();
    if (window == nullptr) {
        return false;
    }
    wxWindow* pane = window->Page().View()->UpperWindow();
    wxKeyEvent escape(wxEVT_KEY_DOWN);
    escape.m_keyCode = WXK_ESCAPE;
    escape.SetEventObject(pane);
    pane->GetEventHandler()->ProcessEvent(escape);
    return true;
}

// Opens the text into a document window; its store, null (the bench then
// fails) when it did not open.
CdataNBase* OpenText(benchmark::State& state, const std::string& path) {
    if (g_app->OpenDocumentFile(path.c_str()) == nullptr ||
        !RunLoopUntil([] { return ActiveDocument() != nullptr; }, 60)) {
        g_failed = true;
        state.SkipWithError("the text did not open");
        return nullptr;
    }
    return ActiveDocument()->GetStore();
}

// The engine's translation of a source, asked synchronously.
std::string EngineTranslation(CmtBridgeBase& engine, const std::string& source) {
    CmtBridgeParam block;
    block.SetTranslateOriginalText(0, source);
    engine.Request(eRequestTypeTranslate, &block);
    engine.Request(eRequestTypeTranslateResult, &block);
    return block.GetTranslateText();
}

// The translation the run must have stored for a source: the source itself
// where the sentence is kept as its own translation, otherwise the engine's.
std::string ExpectedTranslation(bool kept, const std::string& source, CmtBridgeBase& engine) {
    return kept ? source : EngineTranslation(engine, source);
}

// The toolbar's 中止 under the pointer, as the user's mouse comes to it
// before the click; false when no shown toolbar has it. The simulator lets
// the window take the move before it returns.
bool PointAtToolbarStop(wxUIActionSimulator& mouse) {
    const int id = platwx::WxIdFromCommand(kCmdTranslateStop);
    for (wxWindow* child : g_app->MainFrame()->GetChildren()) {
        auto* bar = dynamic_cast<wxAuiToolBar*>(child);
        if (bar == nullptr || bar->FindTool(id) == nullptr || !bar->IsShownOnScreen()) {
            continue;
        }
        const wxRect tool = bar->GetToolRect(id);
        return mouse.MouseMove(bar->ClientToScreen(tool.GetPosition() + tool.GetSize() / 2));
    }
    return false;
}

// The stops each row times. One stop of each way is a poor figure: the first
// stop in the process meets the run's code and data cold, and on a loaded
// machine one stop may wait for the processor several times as long as the
// next, so the rows compare the medians of several.
constexpr int kStops = 5;

using benchsupport::Median;

// The median time Escape took to end the run, for the toolbar's line.
double g_escapeStopSeconds = -1;

// Stop during a run of Translate all, as a person presses Escape or clicks
// the toolbar's 中止 once the first sentences are done: the run must end
// within a second, the sentences before the stop keep the engine's
// translation and at least a tenth of the document stays untranslated. The
// figure is the median time from Stop to the end over kStops runs.
void TranslateAllStop(benchmark::State& state, bool toolbar) {
    const std::string path = WriteText(0, 10000);
    CmtBridgeGlossEngine peerEngine(0);
    if (path.empty() || !peerEngine.Start(TOLVANE_STAGE_DIR "/")) {
        g_failed = true;
        state.SkipWithError("no text or no engine");
        return;
    }
    std::unique_ptr<CmtBridgeBase> peer = peerEngine.Open(nullptr, nullptr);
    PreOpenChoice preOpen;
    g_app->CommandServices().fileDialogs = &preOpen;
    // The last run's figures.
    struct {
        double seconds = 0;
        int translated = 0;
        int stored = 0;
    } last;
    std::vector<double> stops;
    for (auto _ : state) {
        CdataNBase* store = OpenText(state, path);
        if (store == nullptr) {
            break;
        }
        last.stored = store->GetSentCount();
        // The mouse is made and on the button before the run: the simulator
        // yields to the window and sleeps 50 ms as it is made, which a
        // person's click does not wait for.
        std::optional<wxUIActionSimulator> mouse;
        if (toolbar && !PointAtToolbarStop(mouse.emplace())) {
            g_failed = true;
            state.SkipWithError("no toolbar shows 中止");
            break;
        }
        // The run's steps keep the event queue busy, so the stop is given
        // from an event queued among them, as a key press is, once sentence
        // 200 is in.
        Clock::time_point stopAt;
        bool stopped = false;
        std::function<void()> stopOnceStarted = [&] {
            if (StoredText(*store, 200, nstore::Side::kTarget).empty() &&
                g_app->GetActiveChildFrame()->IsTranslating()) {
                g_app->CallAfter(stopOnceStarted);
                return;
            }
            // The click goes through the X server, as the user's mouse
            // gives it: the button is pressed where the pointer rests, and
            // released once the run has ended (the simulator sleeps 20 ms
            // between the two, which would hold the window meanwhile).
            stopAt = Clock::now();
            stopped = toolbar ? mouse->MouseDown() : PressEscapeInEditorPane();
        };
        Choose(kCmdTranslateAll);
        g_app->CallAfter(stopOnceStarted);
        const bool ended = RunLoopUntil(
            [&] { return stopped && !g_app->GetActiveChildFrame()->IsTranslating(); }, 120);
        last.seconds = Seconds(stopAt);
        stops.push_back(last.seconds);
        if (toolbar) {
            mouse->MouseUp();
        }
        last.translated = 0;
        bool exact = true;
        for (int n = 1; n <= last.stored; ++n) {
            const std::string translation = StoredText(*store, n, nstore::Side::kTarget);
            if (translation.empty()) {
                continue;
            }
            const bool kept = KeptAsItsOwnTranslation(*store, n);
            last.translated += kept ? 0 : 1;
            const std::string expected =
                ExpectedTranslation(kept, StoredText(*store, n, nstore::Side::kSource), *peer);
            if (exact && translation != expected) {
                std::fprintf(stderr, "sentence %d \"%s\": stored \"%s\", the engine's \"%s\"\n", n,
                             StoredText(*store, n, nstore::Side::kSource).c_str(),
                             translation.c_str(), expected.c_str());
            }
            exact = exact && translation == expected;
        }
        Choose(kCmdFileClose);
        RunLoopUntil([] { return ActiveDocument() == nullptr; }, 60);
        if (!ended || last.seconds > 1.0 || !exact || last.translated == 0 ||
            last.translated > last.stored - last.stored / 10) {
            std::fprintf(stderr, "stop: ended %d after %.3f s, %d of %d translated, exact %d\n",
                         ended, last.seconds, last.translated, last.stored, exact);
            g_failed = true;
            state.SkipWithError("Stop did not end the run at once with exact translations");
            break;
        }
    }
    g_app->CommandServices().fileDialogs = nullptr;
    if (stops.size() != static_cast<size_t>(kStops)) {
        return;
    }
    std::string each;
    for (double seconds : stops) {
        each += (each.empty() ? "" : ", ") + std::to_string(static_cast<int>(seconds * 1e3 + 0.5));
    }
    const double median = Median(stops);
    state.counters["stop_ms"] = median * 1e3;
    state.counters["translated"] = last.translated;
    state.counters["sentences"] = last.stored;
    if (!toolbar) {
        g_escapeStopSeconds = median;
        std::printf(
            "Stop by Escape: the run ended %.1f ms after Stop (median of %d stops: %s ms), %d of "
            "%d sentences translated in the last, each the engine's\n",
            median * 1e3, kStops, each.c_str(), last.translated, last.stored);
        return;
    }
    if (g_escapeStopSeconds <= 0) {
        std::printf(
            "Stop by the toolbar's 中止: the run ended %.1f ms after the button's press "
            "(median of %d stops: %s ms); no Escape row ran to compare it with\n",
            median * 1e3, kStops, each.c_str());
        return;
    }
    std::printf(
        "Stop by the toolbar's 中止: the run ended %.1f ms after the button's press (median of %d "
        "stops: %s ms), Escape %.1f ms after its press in the same run (goal: as quick, at most "
        "1.5x), %d of %d sentences translated in the last, each the engine's\n",
        median * 1e3, kStops, each.c_str(), g_escapeStopSeconds * 1e3, last.translated,
        last.stored);
    benchsupport::Goals::AtMost("the stop by the toolbar's button against Escape's",
                                median / g_escapeStopSeconds, 1.5);
}
void BM_TranslateAllStopByEscape(benchmark::State& state) {
    TranslateAllStop(state, false);
}
void BM_TranslateAllStopByToolbar(benchmark::State& state) {
    TranslateAllStop(state, true);
}
BENCHMARK(BM_TranslateAllStopByEscape)->Iterations(kStops)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TranslateAllStopByToolbar)->Iterations(kStops)->Unit(benchmark::kMillisecond);

void TranslateAll(benchmark::State& state, int direction) {
    const int count = static_cast<int>(state.range(0));
    const bool japanese = direction == 1;
    const std::string path = WriteText(direction, count);
    if (path.empty()) {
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
        CdataNBase* store = OpenText(state, path);
        if (store == nullptr) {
            break;
        }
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
        // The progress line ends full, with the time the run took.
        const ProgressLine progress = ActiveProgress();
        if (progress.value != 100 || progress.text.find("処理に要した時間") == std::string::npos) {
            std::fprintf(stderr, "progress line at the end: %d%% \"%s\"\n", progress.value,
                         progress.text.c_str());
            g_failed = true;
            state.SkipWithError("the progress line does not show the finished run");
            break;
        }

        start = Clock::now();
        g_app->MainFrame()->Refresh();
        g_app->MainFrame()->Update();
        repaintSeconds += Seconds(start);

        // The peer: the same sources through the engine alone, but for those
        // kept as their own translation, which the run does not send.
        std::vector<std::string> sources;
        std::vector<bool> kept;
        for (int n = 1; n <= stored; ++n) {
            sources.push_back(StoredText(*store, n, nstore::Side::kSource));
            kept.push_back(KeptAsItsOwnTranslation(*store, n));
        }
        std::vector<std::string> expected;
        expected.reserve(sources.size());
        start = Clock::now();
        cpu = ProcessCpuSeconds();
        for (size_t i = 0; i < sources.size(); ++i) {
            expected.push_back(ExpectedTranslation(kept[i], sources[i], *peer));
        }
        engineSeconds += Seconds(start);
        engineCpu += ProcessCpuSeconds() - cpu;

        int differing = 0;
        for (int n = 1; n <= stored; ++n) {
            const std::string translation = StoredText(*store, n, nstore::Side::kTarget);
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
    benchsupport::Goals::AtMost(std::string(japanese ? "Japanese" : "English") +
                                    " translate-all window / (2 x engine + repaint)",
                                windowSeconds / goal, 1);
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

    const int result = benchsupport::RunInProgram(argv[0], [](CquorinApp& app) {
        g_app = &app;
        return benchmark::RunSpecifiedBenchmarks() > 0 && !g_failed ? 0 : 1;
    });
    benchmark::Shutdown();
    return benchsupport::Goals::ExitCode(result);
}
