// The road of one sentence with the real program under the test's own Xvfb:
// the add-in (in this process, on a document in memory) selects a sentence,
// sends it, the program translates it in its window, the add-in writes the
// translation back as a segment and the program registers the pair in its
// translation memory on the add-in's request.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "addin/tolvane/TolvaneAddin/connect.h"
#include "addin/tolvane/TolvaneAddin/tolvaneAddinCommMgr.h"
#include "lib/settings/registryAccessor.h"
#include "platform/codePage.h"
#include "platform/settingsStore.h"
#include "support/addinFakeHost.h"
#include "support/programHome.h"
#include "support/runtimeDir.h"
#include "support/settingsHome.h"

namespace addinroad {

// One step's deadline: a sanitized program on a machine loaded three times
// over its cores takes seconds for what takes a moment.
constexpr int kStepMs = 90000;

// Whether one of the program's translation memories (".tmdb", with its
// write-ahead log) holds the text.
bool MemoryHolds(const testsupport::ProgramHome& home, const std::string& text) {
    std::error_code error;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(home.Dir().Path() / "data", error)) {
        if (!entry.is_regular_file(error) ||
            entry.path().filename().string().find(".tmdb") == std::string::npos) {
            continue;
        }
        std::ifstream file(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(file)),
                                std::istreambuf_iterator<char>());
        if (bytes.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

TEST(AddinRoad, OneSentenceTravelsThroughTheRunningProgramIntoItsMemory) {
    testsupport::ProgramHome home;
    const pid_t program = home.Start({}, home.Dir().File("work"));
    ASSERT_GT(program, 0);
    ASSERT_TRUE(home.WaitForTrace("CquorinApp::InitInstance() End", 60)) << home.Trace();

    // The add-in shares the program's runtime folder (so the channel's block)
    // and keeps settings of its own, with the program installed as the
    // standard edition.
    testsupport::RuntimeDir runtime(home.Dir().File("run"));
    testsupport::SettingsHome settings;
    std::filesystem::create_directories(settings.Dir().Path() / "sys");
    {
        plat::SettingsStore machineStore(settings.MachineStore(), false);
        const std::string key = "SOFTWARE\\Varnel\\Tolvane\\STD-TolvaneV18";
        machineStore.SetValue(key, "ProductName",
                              {plat::SettingsValueType::kString, 0, "Tolvane Standard"});
        machineStore.SetValue(key, "TolvanePath",
                              {plat::SettingsValueType::kString, 0, testsupport::ProgramPath()});
    }
    varnel::RegistryAccessor user(plat::SettingsRoot::kCurrentUser,
                                  "SOFTWARE\\Varnel\\Tolvane\\Addin", "Setting");
    const varnel::RegistryAccessor machine(plat::SettingsRoot::kLocalMachine,
                                           "SOFTWARE\\Varnel\\Tolvane", "");
    ASSERT_TRUE(user.WriteInt("TrnReplaceFlag", kReplaceFlagMoveNext | kReplaceFlagRegister));

    addintest::FakeAddinHost host;
    host.caption = "Road.odt";
    host.document.Append("The weather is fine today. It rains.\r");
    CtolvaneAddinCommMgr channel;
    DaddinTiming timing;
    timing.monitorMs = 100;
    timing.replyWaitMs = 3000;
    {
        CConnect connect(host, channel, user, machine, timing);
        ASSERT_TRUE(connect.OnConnection());
        ASSERT_TRUE(host.PumpUntil(
            connect, [&] { return connect.IsProgramPresent(); }, kStepMs))
            << "the program's window never showed";
        EXPECT_TRUE(host.enabled[EaddinButton::kSend]);

        ASSERT_TRUE(connect.SelectSentence(true));
        // The caption went first: until the program, busy elsewhere, takes it
        // from the channel, a sentence waits a moment and is then refused
        // with a message that asks the user to send again, as the test does.
        auto windowShown = [&] {
            return home.Trace().find("CquorinAddinLink: the add-in's window") != std::string::npos;
        };
        for (std::size_t refused = 0; !windowShown(); ++refused) {
            ASSERT_LT(refused, 20u) << home.Trace();
            const std::size_t shown = host.messages.size();
            ASSERT_TRUE(connect.SendSelection());
            ASSERT_TRUE(host.PumpUntil(
                connect, [&] { return windowShown() || host.messages.size() > shown; }, kStepMs))
                << home.Trace();
        }

        // The program translates on its own time: the user replaces again
        // until the translation is there.
        auto all = [&] { return host.document.Text(0, host.document.End(), true); };
        const auto given = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStepMs);
        while (all().find("<}100{>") == std::string::npos &&
               std::chrono::steady_clock::now() < given) {
            connect.ReceiveAndReplace();
        }
        const std::string text = all();
        ASSERT_EQ(text.rfind("{0>The weather is fine today.<}100{>", 0), 0u) << text;
        const std::size_t close = text.find("<0}");
        ASSERT_NE(close, std::string::npos);
        const std::string translation = text.substr(36, close - 36);
        EXPECT_FALSE(translation.empty());
        EXPECT_EQ(host.document.Text(0, host.document.End(), false), translation + " It rains.\r");

        // The follow-ups: the next sentence, and the pair in the memory.
        CaddinDocumentApi::Range selection;
        host.document.Selection(&selection);
        EXPECT_EQ(host.document.Text(selection.start, selection.end, false), "It rains.");
        EXPECT_TRUE(host.PumpUntil(
            connect, [&] { return MemoryHolds(home, "The weather is fine today."); }, kStepMs))
            << home.Trace();
        connect.OnDisconnection();
    }
    kill(program, SIGTERM);
    EXPECT_EQ(testsupport::WaitExit(program), 0);
    home.RemoveChannelBlock();
}

}  // namespace addinroad
