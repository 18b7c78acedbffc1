// Points the settings stores of this process at a fresh folder for one test:
// XDG_CONFIG_HOME (the user store) and the program folder (the machine store,
// under the system folder's sys/) both lie inside it, so a test never touches
// the real home folder or install tree. Restores both afterwards.
#pragma once

#include <stdlib.h>

#include <optional>
#include <string>

#include "platform/fileSystem.h"
#include "support/tempDir.h"

namespace testsupport {

class SettingsHome {
  public:
    SettingsHome() {
        if (const char* old = getenv("XDG_CONFIG_HOME")) {
            oldConfig_ = old;
        }
        setenv("XDG_CONFIG_HOME", (dir_.Path() / "config").c_str(), 1);
        plat::SetProgramFolderOverride(dir_.Folder() + "bin/");
    }
    ~SettingsHome() {
        plat::SetProgramFolderOverride("");
        if (oldConfig_) {
            setenv("XDG_CONFIG_HOME", oldConfig_->c_str(), 1);
        } else {
            unsetenv("XDG_CONFIG_HOME");
        }
    }
    SettingsHome(const SettingsHome&) = delete;
    SettingsHome& operator=(const SettingsHome&) = delete;

    const TempDir& Dir() const { return dir_; }
    std::string UserStore() const { return dir_.File("config/tolvane/UserSettings.db"); }
    std::string MachineStore() const { return dir_.File("sys/MachineSettings.db"); }

  private:
    TempDir dir_;
    std::optional<std::string> oldConfig_;
};

}  // namespace testsupport
