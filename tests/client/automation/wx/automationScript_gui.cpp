// A script the program waits for calls the program back on the session bus
// (the test's own, dbus-run-session) under a display (Xvfb), through the
// script runner and the client module it ships: the wait keeps serving the
// bus, so the script's calls are answered and the wait ends with the script;
// a script stopped in the middle of its calls ends the wait at once and its
// objects go with it. The server is wired as the program wires it: bus calls
// are deferred through the application's event queue.
#include <glib.h>
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/timer.h>

#include <chrono>
#include <memory>
#include <string>

#include "client/automation/dbus/quorinDbusServer.h"
#include "client/automation/fakeAutomationHost.h"
#include "client/automation/quorinAutomationNames.h"
#include "client/automation/quorinAutomationServer.h"
#include "client/automation/quorinTemplateServer.h"
#include "client/modules/data/appParamFixture.h"
#include "client/wx/app/quorinScriptRun.h"
#include "components/msgdesk/msgApi.h"
#include "components/msgdesk/msgRecordingDisplay.h"
#include "platform/fileSystem.h"
#include "support/windowTest.h"

namespace {

// Far beyond a script's few calls; a wait still running then is stuck.
constexpr int kStuckMs = 60000;

// Runs the main context and the application's queue until done() or about
// ten seconds have passed.
template <class Done>
bool RunUntil(Done done) {
    bool timedOut = false;
    const guint timer = g_timeout_add(
        10000,
        [](gpointer flag) {
            *static_cast<bool*>(flag) = true;
            return G_SOURCE_REMOVE;
        },
        &timedOut);
    while (!done() && !timedOut) {
        g_main_context_iteration(nullptr, TRUE);
        wxTheApp->ProcessPendingEvents();
    }
    if (!timedOut) {
        g_source_remove(timer);
    }
    return done();
}

// The main window as far as the script runs need it.
class FrameScriptHost : public CquorinScriptRunHost {
  public:
    FrameScriptHost() : frame_(new wxFrame(nullptr, wxID_ANY, "scripts")) {
        messages_.SetDisplay(shown);
    }
    ~FrameScriptHost() override { frame_->Destroy(); }

    wxWindow& ScriptWindow() override { return *frame_; }
    CmsgApi& ScriptMessages() override { return messages_; }
    int ScriptDirection() override { return 0; }
    void ShowScriptTray(bool, const std::string&) override {}
    void AnimateScriptTray(bool) override {}
    void SetScriptStatusText(const std::string&) override {}
    void ShowScriptBar(const std::string&) override {}

    CmsgRecordingDisplay shown;

  private:
    wxFrame* frame_;
    CmsgApi messages_;
};

class AutomationScript : public apptest::AppParamTree {
  protected:
    void SetUp() override {
        UseShippedSettings();
        app = InitParam();
        // The script runner and the client module are staged beside the
        // program.
        plat::SetProgramFolderOverride(TOLVANE_STAGE_DIR "/bin/");
        host = std::make_unique<FakeAutomationHost>(*app, [](int) { return nullptr; });
        for (const DquorinAutomationClass& entry : kAutomationClasses) {
            server.AddFactory(std::make_unique<CquorinTemplateServer>(entry.templateIndex, *host));
        }
        bus = std::make_unique<CquorinDbusServer>(server);
        bus->SetDeferral([](std::function<void()> call) { wxTheApp->CallAfter(std::move(call)); });
        std::string error;
        // The name the client module uses unless told otherwise.
        ASSERT_TRUE(bus->Start(AutomationBusName(kDefaultProductKey), &error)) << error;
        ASSERT_TRUE(RunUntil([&] { return bus->OwnsName(); }));
        scripts = std::make_unique<CquorinScriptRun>(window);
    }
    void TearDown() override {
        scripts.reset();
        bus.reset();
        plat::SetProgramFolderOverride("");
        wxTheApp->ProcessPendingEvents();
    }

    DfileScriptRun Script(const std::string& name, const std::string& body) {
        const std::string path = root + name;
        EXPECT_EQ(plat::ReplaceFileContents(path, body), 0);
        DfileScriptRun run;
        run.scriptPath = path;
        return run;
    }
    // The script calls back and writes what it was answered to its last
    // argument.
    DfileScriptRun CallingBack() {
        DfileScriptRun run =
            Script("callback.py",
                   "import sys\n"
                   "from tolvane_automation import CreateObject\n"
                   "pid = [a[5:] for a in sys.argv if a.startswith('/PID:')][0]\n"
                   "app = CreateObject(pid)\n"
                   "app.trpKind = 'je'\n"
                   "app.trpWindow.trmIndicateStatus('called back')\n"
                   "with open(sys.argv[-1], 'w') as out:\n"
                   "    out.write('%d %s' % (app.trmGetVersion(), app.trpKind))\n");
        run.arguments = {root + "answer.txt"};
        return run;
    }
    // RunScript with a watchdog: a wait that does not end is stopped and
    // reported.
    bool RunWaited(const DfileScriptRun& run) {
        wxTimer watchdog;
        bool stuck = false;
        watchdog.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            stuck = true;
            scripts->killScriptProcess();
        });
        watchdog.StartOnce(kStuckMs);
        const bool done = scripts->RunScript(0, run, true);
        watchdog.Stop();
        EXPECT_FALSE(stuck) << "the wait for " << run.scriptPath << " did not end";
        return done;
    }

    std::unique_ptr<CdataAppParam> app;
    std::unique_ptr<FakeAutomationHost> host;
    CquorinAutomationServer server;
    std::unique_ptr<CquorinDbusServer> bus;
    FrameScriptHost window;
    std::unique_ptr<CquorinScriptRun> scripts;
};

TEST_F(AutomationScript, AScriptThatCallsBackIsServedWhileTheProgramWaitsForIt) {
    EXPECT_TRUE(RunWaited(CallingBack()));
    std::string answer;
    ASSERT_EQ(plat::ReadWholeFile(root + "answer.txt", &answer), 0);
    EXPECT_EQ(answer, "102 je");
    EXPECT_EQ(host->status, "called back");
    // The script's connection went with it, and its objects with that.
    EXPECT_TRUE(RunUntil([&] { return server.ObjectCount() == 0; }));
}

TEST_F(AutomationScript, AScriptStoppedInTheMiddleOfItsCallsEndsTheWaitAndLeavesNoObjects) {
    const std::string calling = root + "calling";
    DfileScriptRun run = Script("endless.py",
                                "import sys\n"
                                "from tolvane_automation import CreateObject\n"
                                "app = CreateObject('StdTolvane.App.18')\n"
                                "window = app.trpWindow\n"
                                "open(sys.argv[-1], 'w').close()\n"
                                "while True:\n"
                                "    app.trpKind = 'ej' if app.trpKind == 'je' else 'je'\n");
    run.arguments = {calling};
    // The tray's stop, once the script is calling.
    wxTimer stop;
    stop.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (plat::FileExists(calling)) {
            stop.Stop();
            scripts->OnToolScriptEnd();
        }
    });
    stop.Start(20);
    const auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(RunWaited(run));
    stop.Stop();
    EXPECT_TRUE(plat::FileExists(calling));
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(30));
    EXPECT_FALSE(scripts->IsScriptRunning());
    EXPECT_TRUE(RunUntil([&] { return server.ObjectCount() == 0; }));

    // The server goes on serving the next script.
    EXPECT_TRUE(RunWaited(CallingBack()));
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    return testsupport::RunWithToolkit(argc, argv, [](int, char**) { return RUN_ALL_TESTS(); });
}
