// Start-up of the program to its first usable main window, next to two
// peers: a minimal wx GTK program that shows one empty frame
// (minimal_wx_frame), and Poedit, a translation editor of gettext
// catalogues on the same toolkit (Debian's package poedit, which
// scripts/setup installs; its first usable window is the one it opens with
// when started without a file). Each start is a fresh process, timed from
// its spawn. A start ends when the process has a viewable normal top-level
// window on the display, has drawn into it (the server's damage report),
// and its event loop has answered a _NET_WM_PING sent to that window after
// the drawing: the window is on the screen and takes input. For the
// program, its start-up's last trace line must be written too (an error
// message in place of the main window is no start).
//
// BM_StartupCold is a first start that creates the user's tree and
// settings. BM_StartupTakingTurns starts the program (warm: the same user
// again) and a peer (warm too) in turns, the same number each, so that load
// changing during the run weighs on both sides alike; the last lines give
// median and p90 of each side and the ratio of the medians (goals: at most
// 1.2 of the minimal frame, and ahead of Poedit). Needs a display: run it
// under xvfb-run -a bench/app/bench_app.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <benchmark/benchmark.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "support/goals.h"
#include "support/tempDir.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

const std::string kProgram = std::string(TOLVANE_STAGE_DIR) + "/bin/tolvane";
// A program started beside ours, and the goal for ours against it.
struct Dpeer {
    const char* name;
    std::string path;
    // ours / peer: at most this, or below it when not inclusive.
    double goal;
    bool inclusive;
};
const Dpeer kMinimalFrame{"a minimal wx GTK frame", TOLVANE_MINIMAL_FRAME, 1.2, true};
const Dpeer kPoedit{"Poedit", "/usr/bin/poedit", 1, false};
constexpr auto kStartLimit = std::chrono::seconds(60);
// Listing the display's windows costs the X server work that the started
// process waits behind: it is done when windows change, or after this.
constexpr int kListPause = 5;

// Each side's start-up times, for the summary line.
std::map<std::string, std::vector<double>> g_times;

std::string LoadAverage() {
    std::ifstream in("/proc/loadavg");
    std::string one;
    in >> one;
    return one;
}

std::vector<std::string> Environment(const testsupport::TempDir& home) {
    std::filesystem::create_directories(home.Path() / "run");
    chmod(home.File("run").c_str(), 0700);
    std::vector<std::string> env = {
        "XDG_DATA_HOME=" + home.File("data"), "XDG_CONFIG_HOME=" + home.File("config"),
        "XDG_STATE_HOME=" + home.File("state"), "XDG_CACHE_HOME=" + home.File("cache"),
        "XDG_RUNTIME_DIR=" + home.File("run")};
    for (char** e = environ; *e != nullptr; ++e) {
        if (std::string(*e).rfind("XDG_", 0) != 0) {
            env.emplace_back(*e);
        }
    }
    return env;
}

// Whether the file has a line holding marker.
bool FileHasLine(const std::string& file, const std::string& marker) {
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        if (line.find(marker) != std::string::npos) {
            return true;
        }
    }
    return false;
}

long ResidentKiB(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::atol(line.c_str() + 6);
        }
    }
    return 0;
}

// The process's threads' time on a processor and time waiting for one, in
// seconds, from the scheduler's counts (/proc/PID/task/TID/schedstat).
struct DthreadTimes {
    double running = 0;
    double waiting = 0;
    double mainRunning = 0;
    double mainWaiting = 0;
};

DthreadTimes ThreadTimes(pid_t pid) {
    DthreadTimes times;
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        std::ifstream in(task.path() / "schedstat");
        double running = 0;
        double waiting = 0;
        if (!(in >> running >> waiting)) {
            continue;
        }
        times.running += running * 1e-9;
        times.waiting += waiting * 1e-9;
        if (task.path().filename() == std::to_string(pid)) {
            times.mainRunning = running * 1e-9;
            times.mainWaiting = waiting * 1e-9;
        }
    }
    return times;
}

// A window may go between listing it and reading it; the default handler
// would end the bench.
int IgnoreXError(Display*, XErrorEvent*) {
    return 0;
}

// The bench's own connection to the display: finds a process's shown
// window, sees it drawn and pings it.
class DisplayWatch {
  public:
    DisplayWatch() : display_(XOpenDisplay(nullptr)) {
        if (display_ == nullptr) {
            return;
        }
        XSetErrorHandler(IgnoreXError);
        root_ = DefaultRootWindow(display_);
        pidAtom_ = XInternAtom(display_, "_NET_WM_PID", False);
        typeAtom_ = XInternAtom(display_, "_NET_WM_WINDOW_TYPE", False);
        normalAtom_ = XInternAtom(display_, "_NET_WM_WINDOW_TYPE_NORMAL", False);
        protocolsAtom_ = XInternAtom(display_, "WM_PROTOCOLS", False);
        pingAtom_ = XInternAtom(display_, "_NET_WM_PING", False);
        // GTK sends the ping's answer to the root window; a new top-level
        // window is watched for drawing from its making on.
        XSelectInput(display_, root_, SubstructureNotifyMask);
        int damageError = 0;
        hasDamage_ = XDamageQueryExtension(display_, &damageEvent_, &damageError) != 0;
    }
    ~DisplayWatch() {
        if (display_ != nullptr) {
            Forget();
            XCloseDisplay(display_);
        }
    }
    DisplayWatch(const DisplayWatch&) = delete;
    DisplayWatch& operator=(const DisplayWatch&) = delete;

    bool Open() const { return display_ != nullptr; }
    bool SeesDrawing() const { return hasDamage_; }

    // Drops the windows watched for drawing (those of an ended start).
    void Forget() {
        for (const auto& [window, damage] : damages_) {
            XDamageDestroy(display_, damage);
        }
        damages_.clear();
        drawn_.clear();
        XSync(display_, False);
    }

    // Whether the process has drawn into the window since it was made. A
    // window made before the bench saw it is asked to draw itself again,
    // which then counts.
    bool Drawn(Window window) {
        if (!damages_.contains(window)) {
            Watch(window);
            XClearArea(display_, window, 0, 0, 0, 0, True);
            XFlush(display_);
            return false;
        }
        return drawn_.contains(window);
    }

    // The viewable, normal top-level window of the process (a child of the
    // root, or of a window manager's frame), or 0.
    Window FindShown(pid_t pid) {
        Window found = 0;
        ForChildren(root_, [&](Window child) {
            if (found == 0) {
                found = IsShownNormalOf(child, pid) ? child : 0;
            }
            if (found == 0) {
                ForChildren(child, [&](Window grandchild) {
                    if (found == 0 && IsShownNormalOf(grandchild, pid)) {
                        found = grandchild;
                    }
                });
            }
        });
        return found;
    }

    // Sends a ping to the window and waits for its answer until the
    // deadline; true when it came.
    bool Ping(Window window, Clock::time_point deadline) {
        XEvent ping{};
        ping.xclient.type = ClientMessage;
        ping.xclient.window = window;
        ping.xclient.message_type = protocolsAtom_;
        ping.xclient.format = 32;
        ping.xclient.data.l[0] = static_cast<long>(pingAtom_);
        ping.xclient.data.l[1] = ++pingStamp_;
        ping.xclient.data.l[2] = static_cast<long>(window);
        XSendEvent(display_, window, False, NoEventMask, &ping);
        XFlush(display_);
        while (Clock::now() < deadline) {
            while (XPending(display_) > 0) {
                XEvent event;
                XNextEvent(display_, &event);
                Take(event);
                if (event.type == ClientMessage && event.xclient.window == root_ &&
                    event.xclient.message_type == protocolsAtom_ &&
                    static_cast<Atom>(event.xclient.data.l[0]) == pingAtom_ &&
                    event.xclient.data.l[1] == pingStamp_ &&
                    static_cast<Window>(event.xclient.data.l[2]) == window) {
                    return true;
                }
            }
            pollfd fd{ConnectionNumber(display_), POLLIN, 0};
            poll(&fd, 1, 5);
        }
        return false;
    }

    // Waits up to milliseconds for the display to report something (a window
    // made, mapped or changed) and drops what it reported.
    void WaitForEvents(int milliseconds) {
        if (XPending(display_) == 0) {
            pollfd fd{ConnectionNumber(display_), POLLIN, 0};
            poll(&fd, 1, milliseconds);
        }
        while (XPending(display_) > 0) {
            XEvent event;
            XNextEvent(display_, &event);
            Take(event);
        }
    }

  private:
    void Watch(Window window) {
        damages_.emplace(window, XDamageCreate(display_, window, XDamageReportNonEmpty));
    }

    // Notes what an event says of the windows watched for drawing.
    void Take(const XEvent& event) {
        if (!hasDamage_) {
            return;
        }
        if (event.type == CreateNotify && event.xcreatewindow.parent == root_ &&
            !event.xcreatewindow.override_redirect) {
            Watch(event.xcreatewindow.window);
        } else if (event.type == damageEvent_ + XDamageNotify) {
            drawn_.insert(reinterpret_cast<const XDamageNotifyEvent&>(event).drawable);
        }
    }

    template <class Visit>
    void ForChildren(Window parent, Visit visit) {
        Window rootBack = 0;
        Window parentBack = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (XQueryTree(display_, parent, &rootBack, &parentBack, &children, &count) == 0) {
            return;
        }
        for (unsigned i = 0; i < count; ++i) {
            visit(children[i]);
        }
        if (children != nullptr) {
            XFree(children);
        }
    }

    bool IsShownNormalOf(Window window, pid_t pid) {
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(display_, window, &attributes) == 0 ||
            attributes.map_state != IsViewable || attributes.override_redirect) {
            return false;
        }
        return CardinalOf(window, pidAtom_, XA_CARDINAL) == static_cast<unsigned long>(pid) &&
               CardinalOf(window, typeAtom_, XA_ATOM) == normalAtom_;
    }

    unsigned long CardinalOf(Window window, Atom property, Atom type) {
        Atom actualType = 0;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        unsigned long value = 0;
        if (XGetWindowProperty(display_, window, property, 0, 1, False, type, &actualType, &format,
                               &count, &after, &data) == Success &&
            data != nullptr) {
            if (format == 32 && count == 1) {
                value = *reinterpret_cast<unsigned long*>(data);
            }
            XFree(data);
        }
        return value;
    }

    Display* display_;
    Window root_ = 0;
    Atom pidAtom_ = 0;
    Atom typeAtom_ = 0;
    Atom normalAtom_ = 0;
    Atom protocolsAtom_ = 0;
    Atom pingAtom_ = 0;
    long pingStamp_ = 0;
    bool hasDamage_ = false;
    int damageEvent_ = 0;
    std::map<Window, Damage> damages_;
    std::set<Window> drawn_;
};

// Starts the program (peer null) or a peer and waits for its first usable
// window; the seconds it took and the resident memory then. False when it
// did not show one.
bool StartOnce(DisplayWatch& watch, const testsupport::TempDir& home, const Dpeer* peer,
               double* seconds, long* kib, DthreadTimes* times = nullptr) {
    std::filesystem::remove_all(home.Path() / "state");
    std::vector<std::string> env = Environment(home);
    std::vector<char*> envp;
    for (std::string& e : env) {
        envp.push_back(e.data());
    }
    envp.push_back(nullptr);
    std::string program = peer != nullptr ? peer->path : kProgram;
    char* argv[] = {program.data(), nullptr};
    const std::string trace = home.File("state/tolvane/trace.log");
    const auto begin = Clock::now();
    const auto deadline = begin + kStartLimit;
    pid_t pid = -1;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, envp.data()) != 0) {
        return false;
    }
    bool usable = false;
    while (!usable && Clock::now() < deadline) {
        const Window window = watch.FindShown(pid);
        if (window != 0 && watch.Drawn(window)) {
            usable = watch.Ping(window, deadline) &&
                     (peer != nullptr || FileHasLine(trace, "CquorinApp::InitInstance() End"));
        }
        if (!usable) {
            watch.WaitForEvents(kListPause);
        }
    }
    *seconds = std::chrono::duration<double>(Clock::now() - begin).count();
    *kib = ResidentKiB(pid);
    if (times != nullptr) {
        *times = ThreadTimes(pid);
    }
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    watch.Forget();
    return usable;
}

double Quantile(std::vector<double> values, double q) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[static_cast<size_t>(q * (values.size() - 1) + 0.5)];
}

void BM_StartupCold(benchmark::State& state) {
    DisplayWatch watch;
    if (!watch.Open()) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    if (!watch.SeesDrawing()) {
        state.SkipWithError("the display reports no drawing (no DAMAGE extension)");
        return;
    }
    double seconds = 0;
    long kib = 0;
    for (auto _ : state) {
        state.PauseTiming();
        testsupport::TempDir home;
        state.ResumeTiming();
        if (!StartOnce(watch, home, nullptr, &seconds, &kib)) {
            state.SkipWithError("the program did not show a usable window");
            return;
        }
        state.SetIterationTime(seconds);
    }
    state.counters["rss_MiB"] = static_cast<double>(kib) / 1024.0;
}

// Each round starts both, the program first in even rounds and the peer
// first in odd ones; the benchmark's time is the program's.
void BM_StartupTakingTurns(benchmark::State& state, const Dpeer* peerProgram) {
    DisplayWatch watch;
    if (!watch.Open()) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    if (!watch.SeesDrawing()) {
        state.SkipWithError("the display reports no drawing (no DAMAGE extension)");
        return;
    }
    const std::string side = peerProgram->name;
    g_times[side + " load"].push_back(std::atof(LoadAverage().c_str()));
    if (access(peerProgram->path.c_str(), X_OK) != 0) {
        state.SkipWithError((peerProgram->path + " is not installed: run scripts/setup").c_str());
        return;
    }
    testsupport::TempDir ourHome;
    testsupport::TempDir peerHome;
    double seconds = 0;
    long kib = 0;
    long peerKib = 0;
    // Both user trees exist before the first timed start.
    if (!StartOnce(watch, ourHome, nullptr, &seconds, &kib) ||
        !StartOnce(watch, peerHome, peerProgram, &seconds, &peerKib)) {
        state.SkipWithError("a first start did not show a usable window");
        return;
    }
    std::vector<double>& ours = g_times[side + " ours"];
    std::vector<double>& peer = g_times[side];
    int round = 0;
    for (auto _ : state) {
        double ourSeconds = 0;
        double peerSeconds = 0;
        DthreadTimes ourTimes;
        DthreadTimes peerTimes;
        const bool oursFirst = round++ % 2 == 0;
        for (bool peerNow : {!oursFirst, oursFirst}) {
            if (!StartOnce(watch, peerNow ? peerHome : ourHome, peerNow ? peerProgram : nullptr,
                           peerNow ? &peerSeconds : &ourSeconds, peerNow ? &peerKib : &kib,
                           peerNow ? &peerTimes : &ourTimes)) {
                state.SkipWithError(peerNow ? "the peer did not show a usable window"
                                            : "the program did not show a usable window");
                return;
            }
        }
        ours.push_back(ourSeconds);
        peer.push_back(peerSeconds);
        g_times[side + " ours main cpu"].push_back(ourTimes.mainRunning);
        g_times[side + " ours main wait"].push_back(ourTimes.mainWaiting);
        g_times[side + " ours cpu"].push_back(ourTimes.running);
        g_times[side + " main cpu"].push_back(peerTimes.mainRunning);
        g_times[side + " main wait"].push_back(peerTimes.mainWaiting);
        g_times[side + " cpu"].push_back(peerTimes.running);
        state.SetIterationTime(ourSeconds);
    }
    g_times[side + " load"].push_back(std::atof(LoadAverage().c_str()));
    state.counters["peer_p50_ms"] = Quantile(peer, 0.5) * 1e3;
    state.counters["peer_p90_ms"] = Quantile(peer, 0.9) * 1e3;
    state.counters["p50_ms"] = Quantile(ours, 0.5) * 1e3;
    state.counters["p90_ms"] = Quantile(ours, 0.9) * 1e3;
    state.counters["rss_MiB"] = static_cast<double>(kib) / 1024.0;
    state.counters["peer_rss_MiB"] = static_cast<double>(peerKib) / 1024.0;
}

// The summary of one peer's rounds; false when they were started and are
// missing.
bool PrintSummary(const Dpeer& peerProgram) {
    const std::string side = peerProgram.name;
    const std::vector<double>& ours = g_times[side + " ours"];
    const std::vector<double>& peer = g_times[side];
    const std::vector<double>& load = g_times[side + " load"];
    if (load.empty()) {
        return true;  // not chosen to run
    }
    if (ours.empty() || peer.empty()) {
        std::printf("start-up beside %s: no ratio (a run is missing or failed)\n", side.c_str());
        return false;
    }
    const double oursMedian = Quantile(ours, 0.5);
    const double peerMedian = Quantile(peer, 0.5);
    std::printf(
        "start-up from the spawn to the main window drawn and answering, warm, %zu starts each "
        "taking turns (load %.1f "
        "-> %.1f): ours median %.0f ms p90 %.0f ms, %s median %.0f ms p90 %.0f ms; ours / peer = "
        "%.2f (goal %s %.1f)\n",
        ours.size(), load.front(), load.back(), oursMedian * 1e3, Quantile(ours, 0.9) * 1e3,
        side.c_str(), peerMedian * 1e3, Quantile(peer, 0.9) * 1e3, oursMedian / peerMedian,
        peerProgram.inclusive ? "at most" : "below", peerProgram.goal);
    const std::string what = "start-up beside " + side + ", ours / peer";
    if (peerProgram.inclusive) {
        benchsupport::Goals::AtMost(what, oursMedian / peerMedian, peerProgram.goal);
    } else {
        benchsupport::Goals::Under(what, oursMedian / peerMedian, peerProgram.goal);
    }
    // Where the time went: the main thread on a processor and waiting for
    // one, and all threads on a processor.
    auto median = [&](const std::string& key) { return Quantile(g_times[key], 0.5) * 1e3; };
    std::printf(
        "  until then (medians): ours main thread %.0f ms running, %.0f ms waiting for a "
        "processor, all threads %.0f ms running; the peer %.0f, %.0f, %.0f ms\n",
        median(side + " ours main cpu"), median(side + " ours main wait"),
        median(side + " ours cpu"), median(side + " main cpu"), median(side + " main wait"),
        median(side + " cpu"));
    return true;
}

}  // namespace

BENCHMARK(BM_StartupCold)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartupTakingTurns, MinimalFrame, &kMinimalFrame)
    ->UseManualTime()
    ->Iterations(15)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartupTakingTurns, Poedit, &kPoedit)
    ->UseManualTime()
    ->Iterations(15)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // A peer that is not installed was skipped, said so and fails the run.
    const bool minimalOk = PrintSummary(kMinimalFrame);
    const bool poeditOk = PrintSummary(kPoedit);
    return benchsupport::Goals::ExitCode(minimalOk && poeditOk ? 0 : 1);
}
