// Start-up of the program to its main window shown (the start-up's last
// trace line, written after the window is shown), cold (a first start that
// creates the user's tree and settings) and warm (the same user again), and
// the resident memory at that moment; next to it the peer, a minimal wx GTK
// program that shows one empty frame (bench_app_minimal_frame), each start a
// fresh process. The last line gives the warm start's median over the
// minimal frame's (goal at most 1.2). Needs a display: run it under
// xvfb-run -a bench/app/bench_app.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "support/tempDir.h"

extern char** environ;

namespace {

const std::string kProgram = std::string(TOLVANE_STAGE_DIR) + "/bin/tolvane";
const std::string kMinimalFrame = TOLVANE_MINIMAL_FRAME;

// Each benchmark's start-up times, for the ratio line.
std::map<std::string, std::vector<double>> g_times;

std::vector<std::string> Environment(const testsupport::TempDir& home) {
    std::filesystem::create_directories(home.Path() / "run");
    chmod(home.File("run").c_str(), 0700);
    std::vector<std::string> env = {
        "XDG_DATA_HOME=" + home.File("data"), "XDG_CONFIG_HOME=" + home.File("config"),
        "XDG_STATE_HOME=" + home.File("state"), "XDG_RUNTIME_DIR=" + home.File("run")};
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

// Starts the program (or the minimal frame, which writes its mark into the
// home folder), waits for its window; the seconds it took and the resident
// memory then. False when it did not start.
bool StartOnce(const testsupport::TempDir& home, double* seconds, long* kib, bool minimal = false) {
    std::filesystem::remove_all(home.Path() / "state");
    std::vector<std::string> env = Environment(home);
    std::vector<char*> envp;
    for (std::string& e : env) {
        envp.push_back(e.data());
    }
    envp.push_back(nullptr);
    std::string program = minimal ? kMinimalFrame : kProgram;
    std::string mark = home.File("shown");
    std::filesystem::remove(mark);
    char* argv[] = {program.data(), minimal ? mark.data() : nullptr, nullptr};
    auto begin = std::chrono::steady_clock::now();
    pid_t pid = -1;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, envp.data()) != 0) {
        return false;
    }
    const std::string trace = minimal ? mark : home.File("state/tolvane/trace.log");
    const std::string marker = minimal ? "shown" : "CquorinApp::InitInstance() End";
    bool started = false;
    while (!started && std::chrono::steady_clock::now() - begin < std::chrono::seconds(60)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        started = FileHasLine(trace, marker);
    }
    *seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    *kib = ResidentKiB(pid);
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    return started;
}

void Run(benchmark::State& state, bool cold, bool minimal = false) {
    if (std::getenv("DISPLAY") == nullptr) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    auto home = std::make_unique<testsupport::TempDir>();
    double seconds = 0;
    long kib = 0;
    if (!cold && !StartOnce(*home, &seconds, &kib, minimal)) {
        state.SkipWithError("the program did not start");
        return;
    }
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            home = std::make_unique<testsupport::TempDir>();
            state.ResumeTiming();
        }
        if (!StartOnce(*home, &seconds, &kib, minimal)) {
            state.SkipWithError("the program did not start");
            return;
        }
        state.SetIterationTime(seconds);
        g_times[minimal ? "minimal" : cold ? "cold" : "warm"].push_back(seconds);
    }
    state.counters["rss_MiB"] = static_cast<double>(kib) / 1024.0;
}

void BM_StartupCold(benchmark::State& state) {
    Run(state, true);
}
void BM_StartupWarm(benchmark::State& state) {
    Run(state, false);
}
void BM_MinimalWxFrame(benchmark::State& state) {
    Run(state, false, true);
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

}  // namespace

BENCHMARK(BM_StartupCold)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupWarm)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MinimalWxFrame)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const double ours = Median(g_times["warm"]);
    const double peer = Median(g_times["minimal"]);
    if (ours <= 0 || peer <= 0) {
        std::printf("start-up: no ratio (a run is missing or failed)\n");
        return 1;
    }
    std::printf(
        "start-up to the main window shown (medians, warm): ours %.0f ms, a minimal wx GTK "
        "frame %.0f ms; ours / minimal = %.2f (goal at most 1.2), minimal / ours = %.2f\n",
        ours * 1e3, peer * 1e3, ours / peer, peer / ours);
    return 0;
}
