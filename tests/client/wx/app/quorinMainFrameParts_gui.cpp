// The main window's scripts, notifications and toolbar boxes under a display
// (the test starts Xvfb), with a real settings object and a recording
// stand-in for the application: a script the window waits for keeps the
// event loop running and ends every wait with its state cleared, the tray's
// stop ends a wait at once, closing is refused while a script runs, and a
// window that goes while a script is waited for leaves the wait safely.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/frame.h>
#include <wx/image.h>

#include <chrono>
#include <memory>
#include <string>

#include "client/app/quorinAppCommandState.h"
#include "client/modules/data/appParamFixture.h"
#include "client/quorinCommandIds.h"
#include "client/wx/app/quorinMainFrame.h"
#include "client/wx/app/quorinScriptRun.h"
#include "client/wx/messages/quorinMessageEvent.h"
#include "components/msgdesk/msgRecordingDisplay.h"
#include "platform/fileSystem.h"
#include "platform/wx/commandIdWx.h"

namespace {

class FakeOwner : public CquorinMainFrameOwner {
  public:
    CdataAppParam* param = nullptr;
    int direction = 0;

    CdataAppParam* GetAppParam() override { return param; }
    CtrmAccessManage* GetTrmAccessManage(bool) override { return nullptr; }
    void FillAppState(DquorinAppState* state) override {
        state->hasChildFrame = direction >= 0;
        state->activeDirection = direction;
    }
    bool OnAppCommand(int) override { return false; }
    bool SettingsMaySave() override { return false; }
    bool CheckBootDownload() override { return true; }
    bool CloseAllDocuments() override { return true; }
    std::string ActiveDocumentTitle() override { return {}; }
    void OpenRecentFile(const std::string&) override {}
    std::vector<std::string> DocumentTitles() override { return {}; }
    int ActiveDocumentIndex() override { return -1; }
    void ActivateDocument(int) override {}
    void OnMainFrameDestroyed() override {}
};

class MainFrameTest : public apptest::AppParamTree {
  protected:
    void SetUp() override {
        UseShippedSettings();
        app = InitParam();
        owner.param = app.get();
        // The script runner is staged beside the program.
        plat::SetProgramFolderOverride(TOLVANE_STAGE_DIR "/bin/");
        frame = MakeFrame();
    }
    void TearDown() override {
        if (frame != nullptr) {
            frame->Destroy();
        }
        Settle();
        plat::SetProgramFolderOverride("");
    }

    CquorinMainFrame* MakeFrame() {
        auto* made = new CquorinMainFrame(owner);
        EXPECT_TRUE(made->CreateFrame());
        made->MsgApi().SetDisplay(shown);
        made->Show();
        made->Bind(QUORIN_EVT_SCRIPT_END_NOTIFY, [this](CquorinMessageEvent& event) {
            ++scriptEnds;
            event.Skip();
        });
        return made;
    }
    static void Settle() {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
    }
    DfileScriptRun Script(const std::string& name, const std::string& body) {
        const std::string path = root + name;
        EXPECT_EQ(plat::ReplaceFileContents(path, body), 0);
        DfileScriptRun run;
        run.scriptPath = path;
        return run;
    }

    std::unique_ptr<CdataAppParam> app;
    FakeOwner owner;
    CquorinMainFrame* frame = nullptr;
    CmsgRecordingDisplay shown;
    int scriptEnds = 0;
};

TEST_F(MainFrameTest, AWaitedScriptGivesItsResultAndLeavesNoState) {
    CquorinScriptRun& scripts = frame->Scripts();
    // The wait keeps the events going: one posted before it runs inside it.
    bool served = false;
    wxTheApp->CallAfter([&served] { served = true; });
    EXPECT_FALSE(scripts.RunScript(0, Script("fails.sh", "exit 3\n"), true));
    EXPECT_TRUE(served);
    EXPECT_FALSE(scripts.IsScriptRunning());
    EXPECT_EQ(scripts.GetExitCode(), 3);
    Settle();
    EXPECT_EQ(scriptEnds, 1);

    DfileScriptRun seen = Script("seen.sh", "printf '%s ' \"$@\" > \"$0.out\"\n");
    seen.docType = "New";
    seen.arguments = {"a b"};
    EXPECT_TRUE(scripts.RunScript(1, seen, true));
    std::string out;
    ASSERT_EQ(plat::ReadWholeFile(root + "seen.sh.out", &out), 0);
    EXPECT_EQ(out, "/ST:1 /PID:StdTolvane.App.18 /TK:JE /DT:New a b ");
    Settle();
    EXPECT_EQ(scriptEnds, 2);

    std::string description;
    EXPECT_EQ(scripts.Run(Script("missing-interpreter.rb", "exit 0\n"), &description) != 0,
              !wxFileExists("/usr/bin/ruby"));
    EXPECT_EQ(scripts.Run(Script("ok.sh", "exit 0\n"), &description), 0);
    EXPECT_EQ(scripts.Run(Script("bad.sh", "exit 4\n"), &description), 4);
    EXPECT_NE(description.find("4"), std::string::npos);
}

TEST_F(MainFrameTest, TheTraysStopEndsTheWaitAtOnce) {
    CquorinScriptRun& scripts = frame->Scripts();
    wxTheApp->CallAfter([this] {
        EXPECT_TRUE(frame->IsScriptRunning());
        // Closing is refused while the script runs.
        EXPECT_FALSE(frame->Close());
        wxCommandEvent stop(wxEVT_MENU, platwx::WxIdFromCommand(kCmdToolScriptEnd));
        frame->GetEventHandler()->ProcessEvent(stop);
    });
    const auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(scripts.RunScript(0, Script("long.sh", "sleep 30\n"), true));
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
    EXPECT_FALSE(scripts.IsScriptRunning());
    EXPECT_TRUE(scripts.GetCurrentScriptPath().empty());
    const std::vector<CmsgMessage> messages = shown.Messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(plat::Utf8FromSjis(messages[0].text),
              "スクリプト実行中のため終了することはできません。");
    EXPECT_EQ(plat::Utf8FromSjis(messages[1].text).rfind("スクリプトの実行を中断しました。", 0),
              0u);
    Settle();
    EXPECT_EQ(scriptEnds, 1);
}

TEST_F(MainFrameTest, AWindowThatGoesWhileItsScriptIsWaitedForEndsTheWait) {
    CquorinScriptRun& scripts = frame->Scripts();
    wxTheApp->CallAfter([this] {
        frame->Destroy();
        frame = nullptr;
    });
    std::string description;
    EXPECT_EQ(scripts.Run(Script("long.sh", "sleep 30\n"), &description), -1);
    EXPECT_FALSE(description.empty());
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "no display\n");
        return 1;
    }
    wxInitAllImageHandlers();
    const int result = RUN_ALL_TESTS();
    wxEntryCleanup();
    return result;
}
