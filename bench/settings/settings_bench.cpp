// Reads through the settings accessors: an INI file that is already cached,
// and the user settings store.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "lib/settings/iniFileAccessor.h"
#include "lib/settings/registryAccessor.h"

namespace {

// A folder of its own for the benchmark's files; XDG_CONFIG_HOME points into
// it, so the real user store is never touched.
class BenchFolder {
  public:
    BenchFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tolvane-bench-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
        setenv("XDG_CONFIG_HOME", (path_ / "config").c_str(), 1);
    }
    ~BenchFolder() { std::filesystem::remove_all(path_); }
    std::string File(const char* name) const { return (path_ / name).string(); }

  private:
    std::filesystem::path path_;
};

const BenchFolder& Folder() {
    static BenchFolder folder;
    return folder;
}

void BM_IniCachedRead(benchmark::State& state) {
    const int sections = static_cast<int>(state.range(0));
    std::string file = Folder().File("bench.ini");
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        for (int s = 0; s < sections; ++s) {
            out << "[Section" << s << "]\r\n";
            for (int k = 0; k < 20; ++k) {
                out << "Key" << k << "=" << s * 100 + k << "\r\n";
            }
        }
    }
    varnel::IniFileAccessor ini(file, "Section" + std::to_string(sections - 1));
    for (auto _ : state) {
        benchmark::DoNotOptimize(ini.GetInt("Key19", 0));
    }
}
BENCHMARK(BM_IniCachedRead)->Arg(10)->Arg(100);

void BM_UserStoreRead(benchmark::State& state) {
    Folder();
    varnel::RegistryAccessor reg(plat::SettingsRoot::kCurrentUser, "Software\\Maker\\Tolvane",
                                 "MODE\\EJ");
    for (int k = 0; k < 200; ++k) {
        reg.WriteInt("Key" + std::to_string(k), k);
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(reg.GetInt("Key199", 0));
    }
}
BENCHMARK(BM_UserStoreRead);

}  // namespace
