// The shared-file service on a large team: loading a records file of many
// records (read once, indexed) and then finding each record again, loading
// one whose records name many folders of the share while the user's own
// folder holds many folders (listed once for the whole file), and reading an
// administrator list of many keys.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "components/sharevault/sharedFolderMgr.h"
#include "support/benchFolder.h"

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
