// Reads through the settings accessors: an INI file that is already cached,
// and the user settings store.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "lib/settings/iniFileAccessor.h"
#include "lib/settings/registryAccessor.h"
#include "support/benchFolder.h"

namespace {

// The benchmark's folder; XDG_CONFIG_HOME points into it, so the real user
// store is never touched.
const benchsupport::BenchFolder& Folder() {
    static benchsupport::BenchFolder folder;
    static const int configured = setenv("XDG_CONFIG_HOME", (folder.Path() / "config").c_str(), 1);
    static_cast<void>(configured);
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
