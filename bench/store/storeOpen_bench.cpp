// The memory an open document costs in the program: a 10 MB realistic
// English text (the shared generator's running sentences, one paragraph a
// line) opened by the real program, started inside a fresh process of its own as it
// starts from the desktop, through its own open command (the pre-open dialog
// confirmed for English to Japanese) into its document window, and laid out
// and painted there. That process notes its resident size and heap once the
// program's main window is up and idle, and reports how far the resident peak
// and the heap rose while opening and what they keep after it, per byte of
// the document's text (Shift-JIS bytes as the store holds them). The goals
// are at most 4 bytes per text byte kept and 5 at the peak. The document is
// then saved as a native file, and a second fresh process opens that file
// the same way: its resident peak has a goal of at most 6 bytes per text
// byte. The document's text is checked against
// the file's: the bench fails when it holds less than 99% or more than 102%
// of the file's bytes less its line breaks (the blanks and line breaks
// between sentences are kept in elements of their own). The open's time is
// the user's: File > Open in five more fresh processes, the file chosen in
// the real chooser and its Return pressed with real X input, to the window
// answering a key with the last sentence drawn (Ctrl+End). The chooser's
// own closing (from the key to its modal run's end, and to its window
// leaving the screen) is printed apart; what follows it is set against the
// store's own load of the same file in the same process (medians; goal at
// most 1.5x). The memory is
// measured once the program's own background loads (the translation
// memory's library) have ended, and the heap kept is split into the
// store's part and the rest. Needs a display:
// xvfb-run -a bench/store/bench_store_open.
#include <benchmark/benchmark.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/data/io/dataFileKind.h"
#include "client/modules/data/io/dataNIo.h"
#include "client/modules/data/store/dataNBase.h"
#include "client/modules/data/store/dataNSentList.h"
#include "client/modules/edit/wx/editNEditWnd.h"
#include "client/modules/trm/trmAccessManage.h"
#include "client/seams/quorinCommandIds.h"
#include "client/wx/app/quorinDocuments.h"
#include "client/wx/doc/quorinDocWindow.h"
#include "client/wx/view/quorinDocPage.h"
#include "client/wx/view/quorinViewWnd.h"
#include "platform/fileSystem.h"
#include "support/benchDocWindow.h"
#include "support/benchFileWindow.h"
#include "support/goals.h"
#include "support/heapCounter.h"
#include "support/inProcessApp.h"
#include "support/inProcessProgramHome.h"
#include "support/realChooser.h"
#include "support/realisticText.h"
#include "support/residentPeak.h"

namespace {

constexpr size_t kTextBytes = 10u * 1024u * 1024u;

std::string TextPath() {
    return benchsupport::TempFolder() + "bench_store_open_10mb.txt";
}

std::string NativePath() {
    return benchsupport::TempFolder() + "bench_store_open_10mb.edh";
}

// Running prose as the user brings it, sentences of about 84 bytes: the
// generator's running sentences of at most 120 bytes (their mean is 85).
std::string ProseSentence(benchsupport::RealisticText& gen) {
    constexpr size_t kLongest = 120;
    std::string sentence = gen.RunningEnglish();
    while (sentence.size() > kLongest) {
        sentence = gen.RunningEnglish();
    }
    return sentence;
}

// Paragraphs of three to eight sentences, one a line; the file's bytes less
// its line breaks.
size_t WriteText() {
    benchsupport::RealisticText gen(11);
    std::string text;
    size_t lineBreaks = 0;
    while (text.size() < kTextBytes) {
        const size_t sentences = 3 + gen.Next() % 6;
        for (size_t i = 0; i < sentences; ++i) {
            text += ProseSentence(gen);
            text += i + 1 < sentences ? " " : "\n";
        }
        ++lineBreaks;
    }
    std::ofstream(TextPath(), std::ios::binary) << text;
    return text.size() - lineBreaks;
}

struct Figures {
    long residentPeakKiB = 0;
    long residentKeptKiB = 0;
    long heapPeak = 0;
    long heapKept = 0;
    long textBytes = 0;
    long sentences = 0;
    // From the open command (or the chooser's answer) to the window
    // answering a key with the last sentence drawn, and the store's own load
    // of the same text (read, segmented, filled) without a window.
    double windowOpenMs = 0;
    double storeLoadMs = 0;
    // What the store's index and columns hold of the heap kept.
    long storeBytes = 0;
    // From the chooser's Return to its answer to the program, and to its
    // window leaving the screen; 0 without the chooser.
    double chooserAnswerMs = 0;
    double chooserLeftMs = 0;
};

// How the child opens the file: the open command with the pre-open dialog
// confirmed, or File > Open with the real chooser answered by real keys.
enum class OpenWay { kCommand, kChooser };

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A store of the program's folders, as a document's, loads the text alone;
// its messages go nowhere, as they would without a window to show them.
double StoreLoadMs(CquorinApp& app, const char* path) {
    benchsupport::QuietDisplay quiet;
    CmsgApi messages;
    messages.SetDisplay(quiet);
    CdataNBase store;
    store.SetMsgApi(&messages);
    const std::string system = app.GetAppParam()->GetSystemPath();
    if (store.Init(nullptr, 0x0100, system.c_str(), benchsupport::TempFolder().c_str(), 90) != 0) {
        return -1;
    }
    store.GetIo()->SetMsgApi(&messages);
    store.GetIo()->SetAppParam(app.GetAppParam());
    const Clock::time_point start = Clock::now();
    const int rc = store.GetIo()->LoadSegmented(0, path, 0, 1);
    return rc > 0 ? MillisecondsSince(start) : -1;
}

// The nice value of one of this process's threads, -100 when unreadable.
int ThreadNice(const std::filesystem::path& task) {
    std::ifstream stat(task / "stat");
    const std::string text((std::istreambuf_iterator<char>(stat)),
                           std::istreambuf_iterator<char>());
    const size_t nameEnd = text.rfind(')');
    if (nameEnd == std::string::npos) {
        return -100;
    }
    // The fields after the name start at the state, the third; nice is the
    // nineteenth.
    std::istringstream fields(text.substr(nameEnd + 1));
    std::string field;
    for (int index = 3; index <= 19; ++index) {
        if (!(fields >> field)) {
            return -100;
        }
    }
    return std::atoi(field.c_str());
}

// Whether the program's own loads on its worker threads have ended: the
// translation memory's library loaded and initialised, and no dictionary
// loader left. Those run at a lower weight than the window's thread until
// they end, and on a loaded machine they end long after the window is up:
// measured before, what they hold was counted as the document's.
bool BackgroundLoadsEnded(CquorinApp& app) {
    CtrmAccessManage* memory = app.GetTrmAccessManage(false);
    if (memory != nullptr && memory->IsReady() == 0) {
        return false;
    }
    const int own = ThreadNice("/proc/self");
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        if (ThreadNice(task.path()) > own) {
            return false;
        }
    }
    return true;
}

// The editor pane of the active document's window, null when there is none.
CeditNEditWnd* EditorPane(CquorinApp& app) {
    CquorinDocWindow* window = app.Documents().Active();
    return window != nullptr ? window->Page().View()->UpperWindow() : nullptr;
}

// A key pressed in the pane, through the pane's own handlers as the toolkit
// hands them a key press.
void PressKey(wxWindow& pane, int key, bool control) {
    wxKeyEvent press(wxEVT_KEY_DOWN);
    press.m_keyCode = key;
    press.m_controlDown = control;
    press.SetEventObject(&pane);
    pane.GetEventHandler()->ProcessEvent(press);
}

// File > Open chosen, the file chosen in the chooser and Return pressed
// there; true once the document's window is up.
bool OpenThroughChooser(CquorinApp& app, const char* path, benchsupport::RealChooser& chooser,
                        Figures& f, Clock::time_point* answered) {
    benchsupport::NoAnswers::showFileChooser = true;
    chooser.Register();
    bool chosen = false;
    app.CallAfter([&app, &chosen] {
        benchsupport::Choose(app, kCmdFileOpen);
        chosen = true;
    });
    const bool opened = benchsupport::RunLoopUntil(
        [&app, &chosen] { return chosen && benchsupport::ActiveDocument(app) != nullptr; }, 300);
    chooser.Unregister();
    benchsupport::NoAnswers::showFileChooser = false;
    if (!chooser.Finish() || !opened) {
        std::fprintf(stderr, "%s did not open through the chooser\n", path);
        return false;
    }
    const auto ms = [](Clock::time_point from, Clock::time_point to) {
        return std::chrono::duration<double, std::milli>(to - from).count();
    };
    f.chooserAnswerMs = ms(chooser.KeyPressed(), chooser.Answered());
    f.chooserLeftMs = ms(chooser.KeyPressed(), chooser.LeftScreen());
    *answered = chooser.Answered();
    return true;
}

// The child: starts the program, opens the file in it and prints what it
// measured; saves the document as a native file at saveAs when given.
int OpenAndMeasure(const char* argv0, const char* path, const char* saveAs, OpenWay way) {
    testsupport::TempDir home;
    testsupport::UseInProcessProgramHome(home);
    return benchsupport::RunInProgram(argv0, [path, saveAs, way](CquorinApp& app) {
        benchsupport::PreOpenChoice preOpen;
        CcmdFileDialogsApi* const realDialogs = app.CommandServices().fileDialogs;
        if (way == OpenWay::kCommand) {
            app.CommandServices().fileDialogs = &preOpen;
        }
        // The main window settles and the program's own loads on its worker
        // threads (the translation memory's library and its initialisation)
        // end first: what they cost is the program's, not the document's,
        // and on a loaded machine they end later, inside the open.
        benchsupport::RunLoopUntil([] { return false; }, 1);
        if (!benchsupport::RunLoopUntil([&app] { return BackgroundLoadsEnded(app); }, 120)) {
            return 1;
        }
        benchsupport::ResidentPeak resident;
        resident.Start();
        const size_t residentBefore = benchsupport::StatusKiB("VmRSS:");
        const size_t heapBefore = benchsupport::HeapBytesNow();
        benchsupport::ResetHeapPeak();
        Figures f;
        Clock::time_point opening = Clock::now();
        benchsupport::RealChooser chooser(path);
        if (way == OpenWay::kChooser) {
            if (!OpenThroughChooser(app, path, chooser, f, &opening)) {
                return 1;
            }
        } else if (app.OpenDocumentFile(path) == nullptr ||
                   !benchsupport::RunLoopUntil(
                       [&app] { return benchsupport::ActiveDocument(app) != nullptr; }, 120)) {
            return 1;
        }
        // As the user sees it: the last sentence drawn (Ctrl+End takes the
        // caret to it and the window paints it), then the window answers a
        // key that waited in its queue.
        CeditNEditWnd* pane = EditorPane(app);
        if (pane == nullptr) {
            return 1;
        }
        PressKey(*pane, WXK_END, true);
        const int last = benchsupport::ActiveDocument(app)->GetStore()->GetSentCount();
        app.MainFrame()->Update();
        if (pane->Pane().GetCaretSentence() != last) {
            std::fprintf(stderr, "Ctrl+End took the caret to sentence %d of %d\n",
                         pane->Pane().GetCaretSentence(), last);
            return 1;
        }
        if (!benchsupport::RunLoopUntilAnswered(app)) {
            return 1;
        }
        f.windowOpenMs = MillisecondsSince(opening);
        // The window's work after the open ends (its layout, and the memory's
        // search for the caret's sentence) before the memory is measured.
        benchsupport::RunLoopUntil([] { return false; }, 1);
        if (!benchsupport::RunLoopUntil([&app] { return BackgroundLoadsEnded(app); }, 120)) {
            return 1;
        }
        app.MainFrame()->Refresh();
        app.MainFrame()->Update();
        f.residentPeakKiB = static_cast<long>(resident.GrownKiB());
        f.residentKeptKiB = static_cast<long>(benchsupport::StatusKiB("VmRSS:") - residentBefore);
        f.heapPeak = static_cast<long>(benchsupport::HeapBytesPeak() - heapBefore);
        f.heapKept = static_cast<long>(benchsupport::HeapBytesNow() - heapBefore);
        CdataNSentList& list = *benchsupport::ActiveDocument(app)->GetStore()->GetList();
        for (int index = 1; index <= list.GetCount(); ++index) {
            f.textBytes += list.TextLengthAt(index, nstore::Side::kSource) +
                           list.TextLengthAt(index, nstore::Side::kTarget);
        }
        f.sentences = list.GetSentCount();
        // Where the store's bytes are, for the one who reads the figures.
        f.storeBytes = static_cast<long>(list.Header().GetMemoryBytes());
        std::fprintf(stderr, "store: index %zu bytes; columns", list.Header().GetMemoryBytes());
        for (int c = 0; c < CdataNSentList::kColumns; ++c) {
            f.storeBytes += static_cast<long>(list.ColumnAt(c).GetMemoryBytes());
            std::fprintf(stderr, " %zu", list.ColumnAt(c).GetMemoryBytes());
        }
        std::fprintf(stderr, " (memo, source text, attributes, phrases, translation ...)\n");
        f.storeLoadMs = StoreLoadMs(app, path);
        std::printf("%ld %ld %ld %ld %ld %ld %.1f %.1f %ld %.1f %.1f\n", f.residentPeakKiB,
                    f.residentKeptKiB, f.heapPeak, f.heapKept, f.textBytes, f.sentences,
                    f.windowOpenMs, f.storeLoadMs, f.storeBytes, f.chooserAnswerMs,
                    f.chooserLeftMs);
        std::fflush(stdout);
        if (saveAs != nullptr) {
            app.GetAppParam()->SetCurrentFileKindValue(filekind::kNative);
            if (benchsupport::ActiveDocument(app)->OnSaveDocument(saveAs) != 1) {
                return 1;
            }
        }
        app.CommandServices().fileDialogs = realDialogs;
        return 0;
    });
}

// Opens path in a fresh process of the program; mode is --open, --save to
// save what it opened as the native file as well, or --choose to open it
// through the chooser.
bool RunChild(const char* mode, const std::string& path, Figures* f) {
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string command = "'" + self + "' " + mode + " '" + path + "'";
    if (std::string(mode) == "--save") {
        command += " '" + NativePath() + "'";
    }
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return false;
    }
    const bool read =
        std::fscanf(pipe, "%ld %ld %ld %ld %ld %ld %lf %lf %ld %lf %lf", &f->residentPeakKiB,
                    &f->residentKeptKiB, &f->heapPeak, &f->heapKept, &f->textBytes, &f->sentences,
                    &f->windowOpenMs, &f->storeLoadMs, &f->storeBytes, &f->chooserAnswerMs,
                    &f->chooserLeftMs) == 11;
    const int status = pclose(pipe);
    return read && status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool failed = false;

double PerTextByte(long kib, double text) {
    return static_cast<double>(kib) * 1024 / text;
}

// The open's times vary from one process to the next by more than the goal's
// margin (what else the machine does, where the heap lands): they are the
// medians of this many fresh processes.
constexpr int kTimedOpens = 5;

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void BM_OpenRealisticText(benchmark::State& state) {
    const size_t fileText = WriteText();
    Figures f;
    Figures reopened;
    std::vector<double> windowMs;
    std::vector<double> storeMs;
    std::vector<double> answerMs;
    std::vector<double> leftMs;
    for (auto _ : state) {
        if (!RunChild("--save", TextPath(), &f) || !RunChild("--open", NativePath(), &reopened)) {
            failed = true;
            state.SkipWithError("the open failed");
            return;
        }
        for (int n = 0; n < kTimedOpens; ++n) {
            Figures timed;
            if (!RunChild("--choose", TextPath(), &timed) || timed.textBytes != f.textBytes) {
                failed = true;
                state.SkipWithError("the open through the chooser failed");
                return;
            }
            windowMs.push_back(timed.windowOpenMs);
            storeMs.push_back(timed.storeLoadMs);
            answerMs.push_back(timed.chooserAnswerMs);
            leftMs.push_back(timed.chooserLeftMs);
        }
    }
    const auto text = static_cast<double>(f.textBytes);
    if (text < 0.99 * static_cast<double>(fileText) ||
        text > 1.02 * static_cast<double>(fileText) || reopened.textBytes != f.textBytes) {
        failed = true;
        state.SkipWithError("the document does not hold the file's text");
        return;
    }
    const double residentPeak = PerTextByte(f.residentPeakKiB, text);
    const double residentKept = PerTextByte(f.residentKeptKiB, text);
    const double reopenPeak = PerTextByte(reopened.residentPeakKiB, text);
    const double reopenKept = PerTextByte(reopened.residentKeptKiB, text);
    const double heapPeak = static_cast<double>(f.heapPeak) / text;
    const double heapKept = static_cast<double>(f.heapKept) / text;
    state.counters["resident_peak_per_text_byte"] = residentPeak;
    state.counters["resident_kept_per_text_byte"] = residentKept;
    state.counters["heap_peak_per_text_byte"] = heapPeak;
    state.counters["heap_kept_per_text_byte"] = heapKept;
    state.counters["reopen_resident_peak_per_text_byte"] = reopenPeak;
    state.counters["sentences"] = static_cast<double>(f.sentences);
    const double storeKept = static_cast<double>(f.storeBytes) / text;
    std::printf(
        "store: opening a %.1f MB realistic English text (%ld sentences, %ld text bytes) in the "
        "program, in a fresh process, measured after the program's own background loads, bytes "
        "per text byte: resident %.2f kept (goal at most 4), %.2f at the peak (goal at most 5); "
        "of the resident kept, the heap %.2f (the store's index and columns %.2f, the window's "
        "layout, phrases and the rest %.2f) and %.2f beyond it (freed heap pages the allocator "
        "keeps from the peak, and the libraries' pages the open touched); heap %.2f at the "
        "peak\n",
        static_cast<double>(kTextBytes) / 1e6, f.sentences, f.textBytes, residentKept, residentPeak,
        heapKept, storeKept, heapKept - storeKept, residentKept - heapKept, heapPeak);
    benchsupport::Goals::AtMost("the open's resident kept per text byte", residentKept, 4);
    benchsupport::Goals::AtMost("the open's resident peak per text byte", residentPeak, 5);
    std::printf(
        "store: reopening it saved as a native file, in a fresh process, bytes per text byte: "
        "resident %.2f at the peak (goal at most 6), %.2f kept\n",
        reopenPeak, reopenKept);
    benchsupport::Goals::AtMost("the reopen's resident peak per text byte", reopenPeak, 6);
    std::vector<double> wholeMs;
    std::string each;
    for (size_t n = 0; n < windowMs.size(); ++n) {
        wholeMs.push_back(answerMs[n] + windowMs[n]);
        each += (n == 0 ? "" : ", ") + std::to_string(std::lround(answerMs[n])) + "+" +
                std::to_string(std::lround(windowMs[n])) + "/" +
                std::to_string(std::lround(storeMs[n]));
    }
    const double window = Median(windowMs);
    const double store = Median(storeMs);
    const double whole = Median(wholeMs);
    state.counters["chooser_answer_ms"] = Median(answerMs);
    state.counters["window_open_ms"] = window;
    state.counters["store_load_ms"] = store;
    std::printf(
        "store: the text chosen in File > Open's chooser, from its Return to the window "
        "answering a key with the last sentence drawn, took %.0f ms (%.2fx the store's own "
        "load); the chooser's own closing, from the key to its answer, %.0f ms (its window left "
        "the screen %.0f ms after the key); what follows it %.0f ms, the store's own load %.0f "
        "ms (medians of %d fresh processes, closing+following/store: %s): %.2fx (goal at most "
        "1.5x)\n",
        whole, whole / store, Median(answerMs), Median(leftMs), window, store, kTimedOpens,
        each.c_str(), window / store);
    benchsupport::Goals::AtMost("the open after the chooser against the store's own load",
                                window / store, 1.5);
    plat::RemoveFile(NativePath());
}
BENCHMARK(BM_OpenRealisticText)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--open") {
        return OpenAndMeasure(argv[0], argv[2], nullptr, OpenWay::kCommand);
    }
    if (argc == 3 && std::string(argv[1]) == "--choose") {
        return OpenAndMeasure(argv[0], argv[2], nullptr, OpenWay::kChooser);
    }
    if (argc == 4 && std::string(argv[1]) == "--save") {
        return OpenAndMeasure(argv[0], argv[2], argv[3], OpenWay::kCommand);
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
