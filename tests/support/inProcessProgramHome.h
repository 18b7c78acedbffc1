// A fresh home for the program started inside this process (the end-to-end
// road and the window benchmarks): data, config, state, cache, runtime (0700)
// and temporary folders under the given folder, named by the environment, and
// the program folder set to the build's stage.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/fileSystem.h"
#include "support/tempDir.h"

namespace testsupport {

inline void UseInProcessProgramHome(const TempDir& home) {
    for (const char* sub : {"data", "config", "state", "cache", "run", "tmp"}) {
        std::filesystem::create_directories(home.Path() / sub);
    }
    std::filesystem::permissions(home.Path() / "run", std::filesystem::perms::owner_all);
    setenv("XDG_DATA_HOME", home.File("data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", home.File("config").c_str(), 1);
    setenv("XDG_STATE_HOME", home.File("state").c_str(), 1);
    setenv("XDG_CACHE_HOME", home.File("cache").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", home.File("run").c_str(), 1);
    setenv("TMPDIR", home.File("tmp").c_str(), 1);
    plat::SetProgramFolderOverride(std::string(TOLVANE_STAGE_DIR) + "/bin/");
}

}  // namespace testsupport
