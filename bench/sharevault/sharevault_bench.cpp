// The shared-file service on a large team: loading a records file of many
// records (read once, indexed) and then finding each record again, loading
// one whose records name many folders of the share while the user's own
// folder holds many folders (listed once for the whole file), the start's
// load of the most records the file's bound holds, each in a folder of its
// own, beside the same records in one folder, and reading an administrator
// list of many keys.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "components/sharevault/sharedFolderMgr.h"
#include "support/benchFolder.h"
#include "support/goals.h"

namespace {

// The user's own folder and a team's folder in the benchmark's folder.
class Folders {
  public:
    Folders() {
        std::filesystem::create_directories(folder_.Path() / "user");
        std::filesystem::create_directories(folder_.Path() / "team");
        // A folder the team shares: everyone may write it.
        std::filesystem::permissions(folder_.Path() / "team", std::filesystem::perms(0777));
    }
    std::string Folder(const char* name) const { return folder_.File(name) + "/"; }

  private:
    benchsupport::BenchFolder folder_;
};

const Folders& Folder() {
    static Folders folders;
    return folders;
}

std::string NetPath(int n) {
    return Folder().Folder("team") + "dict" + std::to_string(n);
}

void BM_LoadRecordsAndFindEach(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    {
        std::ofstream out(Folder().Folder("user") + "shared.ini", std::ios::trunc);
        for (int n = 0; n < count; ++n) {
            out << "[File" << n << "]\nType=0\nNetPath=" << NetPath(n)
                << "\nDownloadPath=" << Folder().Folder("user") << "shared/dict" << n
                << "\nTitle=Dictionary " << n << "\nTime0=0\nTime1=0\nTime2=0\nTime3=0\n";
        }
    }
    for (auto _ : state) {
        CsharedFolderMgr mgr(Folder().Folder("user"), true, nullptr);
        benchmark::DoNotOptimize(mgr.LoadFromDBIni());
        for (int n = 0; n < count; ++n) {
            benchmark::DoNotOptimize(mgr.ElementInfoFromNetPath(0, NetPath(n)));
        }
    }
}
BENCHMARK(BM_LoadRecordsAndFindEach)->Arg(1000)->Arg(16000)->Unit(benchmark::kMillisecond);

// The records name state.range(0) records in 400 folders of the share; the
// user's own folder holds 400 folders.
void BM_LoadRecordsNamingManyFolders(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    constexpr int kFolders = 400;
    benchsupport::BenchFolder folder;
    const std::string user = folder.File("user") + "/";
    const std::string team = folder.File("team") + "/";
    for (int n = 0; n < kFolders; ++n) {
        std::filesystem::create_directories(user + "own" + std::to_string(n));
        std::filesystem::create_directories(team + "t" + std::to_string(n));
        std::filesystem::permissions(team + "t" + std::to_string(n), std::filesystem::perms(0777));
    }
    {
        std::ofstream out(user + "shared.ini", std::ios::trunc);
        for (int n = 0; n < count; ++n) {
            out << "[File" << n << "]\nType=0\nNetPath=" << team << "t" << n % kFolders << "/dict"
                << n << "\nDownloadPath=" << user << "shared/dict" << n << "\nTitle=Dictionary "
                << n << "\n";
        }
    }
    for (auto _ : state) {
        CsharedFolderMgr mgr(user, true, nullptr);
        benchmark::DoNotOptimize(mgr.LoadFromDBIni());
    }
}
BENCHMARK(BM_LoadRecordsNamingManyFolders)->Arg(5000)->Unit(benchmark::kMillisecond);

// state.range(0) records, each in a folder of its own when state.range(1)
// is 1, else all in one folder of the share, loaded as the program's start
// loads them: the start goes on at once, and what needs the records waits.
void BM_LoadRecordsOfOneFolderEach(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const bool ownFolders = state.range(1) == 1;
    benchsupport::BenchFolder folder;
    // Short names: the records must fit the file's bound.
    const std::string user = folder.File("u") + "/";
    const std::string team = folder.File("t") + "/";
    std::filesystem::create_directories(user);
    std::filesystem::create_directories(team);
    std::filesystem::permissions(team, std::filesystem::perms(0777));
    {
        std::ofstream out(user + "shared.ini", std::ios::trunc);
        for (int n = 0; n < count; ++n) {
            std::string net = team + "d" + std::to_string(n);
            if (ownFolders) {
                const std::string netFolder = team + std::to_string(n) + "/";
                std::filesystem::create_directory(netFolder);
                std::filesystem::permissions(netFolder, std::filesystem::perms(0777));
                net = netFolder + "d";
            }
            out << "[F" << n << "]\nType=0\nNetPath=" << net << "\nDownloadPath=" << user << "s"
                << n << "\n";
        }
    }
    if (std::filesystem::file_size(user + "shared.ini") > CsharedFolderMgr::kMaxRecordsFileBytes) {
        state.SkipWithError("the records pass the file's bound: run with a shorter TMPDIR");
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    size_t loaded = 0;
    double startWaits = 0;
    // The fastest load: beside other work a load's processor time varies by
    // half or more.
    double processor = 0;
    for (auto _ : state) {
        const std::clock_t processorStart = std::clock();
        CsharedFolderMgr mgr(user, true, nullptr);
        bool read = false;
        CsharedFileMgr& service = mgr;
        const auto started = std::chrono::steady_clock::now();
        service.StartLoadFromDBIni([&read](bool answer) { read = answer; });
        startWaits = std::max(
            startWaits,
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
        loaded = mgr.ExtractInfoByType(0).size();
        if (!read) {
            state.SkipWithError("the records were not read");
            return;
        }
        const double used = static_cast<double>(std::clock() - processorStart) / CLOCKS_PER_SEC;
        processor = processor == 0 ? used : std::min(processor, used);
    }
    if (loaded != static_cast<size_t>(count)) {
        state.SkipWithError("records were refused");
        return;
    }
    const double iterations = static_cast<double>(state.iterations());
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
        iterations;
    state.counters["seconds"] = seconds;
    state.counters["processor_seconds"] = processor;
    state.counters["start_waits"] = startWaits;
    // The window shows and answers while the records load: the start waits
    // for no record of the share (a load in the start's place waited 1.7 s
    // of processor time for those in their own folders, and a start took
    // 2.5 s longer with them than without).
    const std::string where = ownFolders ? "each in its own folder" : "in one folder";
    std::printf("%d records %s: the start waits %.4f s (goal at most 0.05)\n", count, where.c_str(),
                startWaits);
    benchsupport::Goals::AtMost(
        std::to_string(count) + " records " + where + ", seconds the start waits", startWaits,
        0.05);
    // A folder of its own costs each record a look at its folder, beside the
    // two at its files every record costs: about 1.4 to 1.8 times the
    // processor time of the same records in one folder (a walk of each
    // folder from the root cost 4.4 times). Told, not a goal: beside other
    // work the kernel's look-ups of 75,000 fresh folders vary it from 1.4
    // to 3.6, and the start no longer waits for either load.
    static std::map<bool, double> processorOf;
    processorOf[ownFolders] = processor;
    if (processorOf.size() == 2) {
        std::printf(
            "%d records each in its own folder: %.3f processor seconds the fastest load, in one "
            "folder %.3f, ratio %.2f\n",
            count, processorOf[true], processorOf[false], processorOf[true] / processorOf[false]);
    }
}
// 75,000 records of the form above fill most of the file's bound of 8 MiB.
BENCHMARK(BM_LoadRecordsOfOneFolderEach)
    ->Args({75000, 1})
    ->Args({75000, 0})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

void BM_ReadAdministrators(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const std::string path = Folder().Folder("team") + "admins";
    {
        std::ofstream out(path + ".ini", std::ios::trunc);
        out << "[Admin]\nCount=" << count << "\n";
        for (int n = 1; n <= count; ++n) {
            out << "Admin" << n << "=user" << n << "@pc" << n << "\n";
        }
    }
    CsharedFolderMgr mgr(Folder().Folder("user"), true, nullptr);
    std::vector<std::string> admins;
    for (auto _ : state) {
        benchmark::DoNotOptimize(mgr.GetAdminInfoArray(0, path, &admins));
    }
}
BENCHMARK(BM_ReadAdministrators)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);

}  // namespace
