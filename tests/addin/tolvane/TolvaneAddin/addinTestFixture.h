// What every test of the add-in's connect object stands on: settings stores
// and a runtime folder of the test's own (so the channel block is the test's
// own too), the editions installed in the machine store, a fake word
// processor and short times.
#pragma once

#include <gtest/gtest.h>
#include <sys/mman.h>

#include <filesystem>
#include <memory>
#include <string>

#include "addin/tolvane/TolvaneAddin/connect.h"
#include "addin/tolvane/TolvaneAddin/tolvaneAddinCommMgr.h"
#include "lib/settings/registryAccessor.h"
#include "platform/codePage.h"
#include "platform/settingsStore.h"
#include "platform/sharedChannelMemory.h"
#include "support/addinFakeHost.h"
#include "support/runtimeDir.h"
#include "support/settingsHome.h"

namespace addintest {

inline constexpr const char* kStandardKey = "STD-TolvaneV18";
inline constexpr const char* kBioKey = "BIO-TolvaneV10";

inline DaddinTiming ShortTimes() {
    DaddinTiming timing;
    timing.monitorMs = 20;
    timing.replyWaitMs = 1500;
    timing.replyRequestMs = 50;
    timing.sendRetryMs = 600;
    return timing;
}

class ConnectFixture : public ::testing::Test {
  protected:
    ConnectFixture()
        : runtime_(home_.Dir().File("run")),
          user_(plat::SettingsRoot::kCurrentUser, "SOFTWARE\\Varnel\\Tolvane\\Addin", "Setting"),
          machine_(plat::SettingsRoot::kLocalMachine, "SOFTWARE\\Varnel\\Tolvane", "") {
        std::filesystem::create_directories(home_.Dir().Path() / "sys");
    }
    ~ConnectFixture() override {
        connect_.reset();
        channel_.Close();
        for (const char* key : {kStandardKey, kBioKey}) {
            shm_unlink(
                plat::SharedChannelMemory::ObjectName(std::string(key) + ".TolvaneComm.FileMap")
                    .c_str());
        }
    }

    void InstallEdition(const std::string& key, const std::string& name, const std::string& path) {
        plat::SettingsStore store(home_.MachineStore(), false);
        const std::string keyPath = "SOFTWARE\\Varnel\\Tolvane\\" + key;
        store.SetValue(keyPath, "ProductName", {plat::SettingsValueType::kString, 0, name});
        store.SetValue(keyPath, "TolvanePath", {plat::SettingsValueType::kString, 0, path});
    }

    // The standard edition installed, the connect object made and connected.
    CConnect& Connect(DaddinTiming timing = ShortTimes()) {
        if (!installed_) {
            InstallEdition(kStandardKey, "Tolvane Standard", "/opt/tolvane/bin/tolvane");
        }
        connect_ = std::make_unique<CConnect>(host_, channel_, user_, machine_, timing);
        EXPECT_TRUE(connect_->OnConnection());
        return *connect_;
    }
    // Runs notices until the add-in sees the program (or not).
    bool WaitPresent(bool present, int ms = kStateWaitMs) {
        return host_.PumpUntil(
            *connect_, [&] { return connect_->IsProgramPresent() == present; }, ms);
    }

    testsupport::SettingsHome home_;
    testsupport::RuntimeDir runtime_;
    varnel::RegistryAccessor user_;
    varnel::RegistryAccessor machine_;
    FakeAddinHost host_;
    CtolvaneAddinCommMgr channel_;
    std::unique_ptr<CConnect> connect_;
    bool installed_ = false;
};

}  // namespace addintest
