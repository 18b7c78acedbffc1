// The program's end on SIGTERM with a received document of one very long
// sentence open: a text of one sentence of 15.7 MB (the end-to-end test's
// received text), opened by the real program in a fresh process of its own,
// as it starts from the desktop, through its own open command (the pre-open
// dialog confirmed for English to Japanese), its last sentence drawn
// (Ctrl+End) and a letter typed there, so that the end keeps the change in
// the document's backup as it does for a user. The bench then sends the
// process SIGTERM and times it until the process has ended: goal at most 2 s
// (the median of three fresh processes). A sentence kept whole once made
// that end take seven seconds. A second row does the same with a text of a
// few sentences, whose backup is written at once: what it measures is the
// end itself, from the signal to the process gone (goal at most 1 s). In a
// sanitized build the leak check runs after the program's last step, for
// seconds; ASAN_OPTIONS=detect_leaks=0 leaves it out. Needs a display:
// xvfb-run -a bench/document/bench_document_end.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "client/modules/edit/wx/editNEditWnd.h"
#include "client/wx/app/quorinDocuments.h"
#include "client/wx/doc/quorinDocWindow.h"
#include "client/wx/view/quorinDocPage.h"
#include "client/wx/view/quorinViewWnd.h"
#include "support/benchFileWindow.h"
#include "support/goals.h"
#include "support/inProcessApp.h"
#include "support/inProcessProgramHome.h"
#include "support/spawnSelf.h"

namespace {

// One sentence: its words and a single full stop at the end.
constexpr size_t kWords = 3u << 20;
constexpr double kGoalSeconds = 2;
// The text of a few sentences, and the goal of its end.
constexpr int kShortSentences = 5;
constexpr double kShortGoalSeconds = 1;
constexpr int kEnds = 3;
// What the child prints once the document is drawn and changed.
constexpr const char* kReady = "ready";

// A folder of its own, made anew for each process: the backup an end leaves
// beside the text would be offered for recovery at the next open.
std::string Folder() {
    return benchsupport::TempFolder() + "bench_document_end/";
}

std::string TextPath() {
    return Folder() + "long.txt";
}

// Writes the text anew and answers its size.
size_t WriteText(const std::string& text) {
    std::filesystem::remove_all(Folder());
    std::filesystem::create_directories(Folder());
    std::ofstream(TextPath(), std::ios::binary) << text;
    return text.size();
}

std::string LongSentence() {
    std::string text;
    text.reserve(kWords * 5 + 5);
    for (size_t i = 0; i < kWords; ++i) {
        text += "word ";
    }
    return text + "end.\n";
}

std::string FewSentences() {
    std::string text;
    for (int i = 0; i < kShortSentences; ++i) {
        text += "The northern lights were seen from the ship.\n";
    }
    return text;
}

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

CeditNEditWnd* EditorPane(CquorinApp& app) {
    CquorinDocWindow* window = app.Documents().Active();
    return window != nullptr ? window->Page().View()->UpperWindow() : nullptr;
}

// A key handed to the pane's own handlers as the toolkit hands it a press
// (type: wxEVT_KEY_DOWN, or wxEVT_CHAR for a letter typed).
void PressKey(wxWindow& pane, wxEventType type, int key, bool control) {
    wxKeyEvent press(type);
    press.m_keyCode = key;
    press.m_uniChar = static_cast<wxChar>(key);
    press.m_controlDown = control;
    press.SetEventObject(&pane);
    pane.GetEventHandler()->ProcessEvent(press);
}

// The child: starts the program, opens the text, goes to its end, types a
// letter, prints kReady with the open's seconds and runs on until it is
// ended.
int OpenAndRunOn(const char* argv0, const char* path) {
    testsupport::TempDir home;
    testsupport::UseInProcessProgramHome(home);
    benchsupport::PreOpenChoice preOpen;
    return benchsupport::RunInProgram(
        argv0,
        [path, &preOpen](CquorinApp& app) {
            app.CommandServices().fileDialogs = &preOpen;
            const Clock::time_point opening = Clock::now();
            const bool opened =
                app.OpenDocumentFile(path) != nullptr &&
                benchsupport::RunLoopUntil(
                    [&app] { return benchsupport::ActiveDocument(app) != nullptr; }, 300);
            app.CommandServices().fileDialogs = nullptr;
            CeditNEditWnd* pane = opened ? EditorPane(app) : nullptr;
            if (pane == nullptr) {
                std::fprintf(stderr, "the text did not open in a window\n");
                return 1;
            }
            PressKey(*pane, wxEVT_KEY_DOWN, WXK_END, true);
            app.MainFrame()->Update();
            PressKey(*pane, wxEVT_CHAR, 'x', false);
            app.MainFrame()->Update();
            CquorinDoc& document = *benchsupport::ActiveDocument(app);
            const int last = document.GetStore()->GetSentCount();
            if (pane->Pane().GetCaretSentence() != last || !document.IsModified()) {
                std::fprintf(stderr, "the letter was not typed in the last sentence (%d of %d)\n",
                             pane->Pane().GetCaretSentence(), last);
                return 1;
            }
            // Drawn as the user sees it: the window answers what waited in
            // its queue.
            if (!benchsupport::RunLoopUntilAnswered(app)) {
                return 1;
            }
            std::printf("%s %.2f %d\n", kReady, SecondsSince(opening), last);
            std::fflush(stdout);
            return 0;
        },
        true);
}

struct End {
    double openSeconds = 0;
    int sentences = 0;
    // From SIGTERM to the process ended; -1 when it did not end well.
    double endSeconds = -1;
};

// Runs the child on the text in a fresh process, and once it is ready sends
// it SIGTERM and waits for its end.
bool EndOnSigterm(End* end) {
    const benchsupport::SpawnedSelf spawned = benchsupport::SpawnSelf({"--child", TextPath()});
    if (spawned.pid < 0) {
        return false;
    }
    const pid_t child = spawned.pid;
    // The program may print lines of its own before.
    FILE* from = spawned.output;
    bool ready = false;
    char line[256];
    while (!ready && from != nullptr && std::fgets(line, sizeof line, from) != nullptr) {
        char word[16] = {};
        ready = std::sscanf(line, "%15s %lf %d", word, &end->openSeconds, &end->sentences) == 3 &&
                std::strcmp(word, kReady) == 0;
    }
    const Clock::time_point signalled = Clock::now();
    kill(child, ready ? SIGTERM : SIGKILL);
    int status = 0;
    const bool waited = waitpid(child, &status, 0) == child;
    const double seconds = SecondsSince(signalled);
    if (from != nullptr) {
        std::fclose(from);
    }
    if (!ready || !waited || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return false;
    }
    end->endSeconds = seconds;
    return true;
}

bool failed = false;

// Ends kEnds fresh processes holding the text on SIGTERM and prints the
// median as the row's line; false when one did not end well.
bool MeasureEnds(benchmark::State& state, const std::string& text, const char* what,
                 double goalSeconds) {
    size_t bytes = 0;
    std::vector<End> ends;
    for (auto _ : state) {
        for (int n = 0; n < kEnds; ++n) {
            bytes = WriteText(text);
            End end;
            if (!EndOnSigterm(&end)) {
                failed = true;
                state.SkipWithError("the program did not open the text or did not end well");
                return false;
            }
            ends.push_back(end);
        }
    }
    std::vector<double> seconds;
    std::string each;
    for (const End& end : ends) {
        seconds.push_back(end.endSeconds);
        char one[48];
        std::snprintf(one, sizeof one, "%s%.2f (opened in %.1f)", each.empty() ? "" : ", ",
                      end.endSeconds, end.openSeconds);
        each += one;
    }
    std::sort(seconds.begin(), seconds.end());
    const double median = seconds[seconds.size() / 2];
    state.counters["end_seconds"] = median;
    std::printf(
        "document: SIGTERM to the program holding %s (%.1f MB, %d sentences in the window), "
        "drawn at its end and changed, in a fresh process: ended in %.2f s (goal at most %.0f "
        "s; median of %d processes, seconds: %s)\n",
        what, static_cast<double>(bytes) / 1e6, ends.front().sentences, median, goalSeconds, kEnds,
        each.c_str());
    benchsupport::Goals::AtMost(std::string("the end on SIGTERM with ") + what + ", seconds",
                                median, goalSeconds);
    std::filesystem::remove_all(Folder());
    return true;
}

void BM_EndOnSigtermWithOneLongSentence(benchmark::State& state) {
    MeasureEnds(state, LongSentence(), "a text of one long sentence", kGoalSeconds);
}
BENCHMARK(BM_EndOnSigtermWithOneLongSentence)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_EndOnSigtermWithAFewSentences(benchmark::State& state) {
    MeasureEnds(state, FewSentences(), "a text of a few sentences", kShortGoalSeconds);
}
BENCHMARK(BM_EndOnSigtermWithAFewSentences)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--child") {
        return OpenAndRunOn(argv[0], argv[2]);
    }
    benchmark::Initialize(&argc, argv);
    if (std::getenv("DISPLAY") == nullptr) {
        std::fprintf(stderr, "no display: run under xvfb-run -a\n");
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return benchsupport::Goals::ExitCode(failed ? 1 : 0);
}
