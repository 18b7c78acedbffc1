/*
 * Drives a child frame through activation, progress display, icon animation and destruction, with
 * the engine and the application replaced by recording fakes. Activation first asks the engine
 * link whether the frame may use the engine. It then connects, keeps a running translation's
 * connection, or hands over to the frame that holds the engine. The fixture builds a real view
 * with two panes, because the frame learns from the lower pane's translation commands whether a
 * run is in progress. The tests then read the recorded calls and counters.
 */
#include "client/view/quorinChildFrame.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/data/docParam/dataDocParam.h"
#include "client/modules/data/fakeDocParamAppLink.h"
#include "client/modules/edit/fakePaneHost.h"
#include "client/seams/quorinCommandIds.h"
#include "client/view/quorinEdit.h"
#include "client/view/quorinViewEJ.h"
#include "platform/codePage.h"
#include "support/fakeQuorinFrames.h"
#include "support/tempDir.h"
#include "viewFakes.h"

namespace {

// Answers the two permission questions from flags and logs only the calls that change a
// connection. An empty log therefore means the connection was left alone, not that the link was
// not asked.
class FakeEngineLink : public CquorinEngineLinkApi {
  public:
    bool IsUse(int, int& acting) override {
        acting = 0;
        return use;
    }
    bool IsAction(int, plat::CommandTarget) override { return action; }
    CmtBridgeBase* Connect(int, plat::CommandTarget frame, int timeOut, int visible) override {
        calls.push_back("Connect(" + std::to_string(timeOut) + "," + std::to_string(visible) + ")");
        connected = frame;
        // A non-null mark that stands for a connected engine. There is no object behind it, so it
        // may be compared but not dereferenced.
        return reinterpret_cast<CmtBridgeBase*>(0x10);
    }
    void SetActivate(int, plat::CommandTarget, int active) override {
        calls.push_back("SetActivate(" + std::to_string(active) + ")");
    }
    void DisConnect(plat::CommandTarget) override { calls.push_back("DisConnect"); }
    void Release(plat::CommandTarget) override { calls.push_back("Release"); }

    bool use = true;
    bool action = true;
    plat::CommandTarget connected = nullptr;
    std::vector<std::string> calls;
};

// One object plays both the frame's window and the application, so a test finds the effects on
// both sides in one place. Time is the now field and moves only when a test sets it.
class FakeFrameHost : public CquorinChildFrameHost, public CquorinFrameAppApi {
  public:
    unsigned TickCount() override { return now; }
    void SetProgressLine(const std::string& t, int p) override {
        text = t;
        percent = p;
    }
    void ClearProgressLater(int ms) override { clearDelay = ms; }
    void ShowProgressLine(bool show) override { shown = show; }
    void StartIconTimer(int ms) override { iconTimer = ms; }
    void StopIconTimer() override {
        // Zero means no timer is running; the separate counter shows whether a stop was asked for
        // more than once.
        iconTimer = 0;
        ++iconStops;
    }
    void SetTabIcon(bool running) override { icons.push_back(running); }
    bool IsWindowVisible() override { return true; }
    void MaximizeInParent() override {}
    void ResetPaneForIdle() override { ++idleResets; }

    void SetActiveChildFrame(CquorinChildFrameApi*) override { ++madeActive; }
    int CountVisibleFrames(int) override { return visibleFrames; }
    void ActivateEngineHolder(int) override {
        ++holderActivations;
        // Lets a test call back into the frame from within the activation, as activating another
        // window can do.
        if (onActivateHolder) {
            onActivateHolder();
        }
    }
    void ApplyDocParams(CquorinChildFrameApi*, CmtBridgeBase*) override { ++applied; }
    void BindEquivalentsPane(CquorinChildFrameApi*) override { ++equivalentsBound; }
    int EngineTimeOut() override { return 30; }
    CmsgApi* GetMsgApi() override { return &env.msgApi; }

    FakeViewEnv env;
    unsigned now = 0;
    std::string text;
    // -1 means not reported yet, which keeps a missing call apart from a real 0.
    int percent = -1, clearDelay = -1;
    bool shown = false;
    int iconTimer = 0, iconStops = 0;
    std::vector<bool> icons;
    int madeActive = 0, visibleFrames = 1, holderActivations = 0, applied = 0, idleResets = 0,
        equivalentsBound = 0;
    std::function<void()> onActivateHolder;
};

// A frame over an EJ view whose lower pane's translation factory records.
class FrameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        view = std::make_unique<CquorinViewEJ>(&viewHost, &host.env);
        upper = std::make_unique<CquorinEdit>(0, view.get(), &host.env);
        lower = std::make_unique<CquorinEdit>(0, view.get(), &host.env);
        // The raw pointer is taken before the factory is moved into the pane. The pane owns it
        // from then on, so trs is valid only as long as lower lives.
        auto factory = std::make_unique<RecordingFactory>();
        trs = factory.get();
        lower->ReplaceFactory(EcmdFamily::kTrs, std::move(factory));
        // The host is passed twice, once for each of its two interfaces.
        frame = std::make_unique<CquorinChildFrame>(0, &host, &host, &engines);
        ASSERT_EQ(view->OnCreate(upper.get(), lower.get(), frame.get(), &upperHost, &lowerHost, "/",
                                 dir.Folder().c_str()),
                  0);
        // The frame and the view need each other: the view gets the frame in OnCreate, and the
        // frame gets the view only after that has succeeded.
        frame->SetView(view.get());
    }

    // Members are destroyed in reverse order, so the frame goes first, then the panes and the
    // view, and the hosts they point to last. Keep the hosts declared above them.
    testsupport::TempDir dir;
    FakeFrameHost host;
    FakeEngineLink engines;
    FakeViewHost viewHost;
    FakePaneHost upperHost, lowerHost;
    std::unique_ptr<CquorinViewEJ> view;
    std::unique_ptr<CquorinEdit> upper, lower;
    std::unique_ptr<CquorinChildFrame> frame;
    RecordingFactory* trs = nullptr;
};

TEST_F(FrameTest, IdleFrameConnectsOnActivationAndDisconnectsOnDeactivation) {
    frame->OnActivate(true);
    EXPECT_EQ(engines.calls, std::vector<std::string>{"Connect(30,1)"});
    EXPECT_EQ(engines.connected, frame.get());
    EXPECT_NE(frame->GetEngine(), nullptr);
    EXPECT_EQ(host.madeActive, 1);
    EXPECT_EQ(host.applied, 1);
    EXPECT_EQ(host.equivalentsBound, 1) << "the pane shows no other document's words";
    EXPECT_EQ(host.idleResets, 1);
    // Connecting an idle frame also sends one command to the lower pane, which sets up a fresh
    // translation state.
    EXPECT_EQ(trs->Ids(), std::vector<int>{kCmdTrsInitState});
    frame->OnActivate(false);
    EXPECT_EQ(engines.calls.back(), "DisConnect");
}

TEST_F(FrameTest, TranslatingFrameKeepsItsConnection) {
    // A busy translation factory makes the frame count as translating. It then only reports its
    // activation to the engine; a connect or disconnect would cut into the run.
    trs->busy = 1;
    frame->OnActivate(true);
    frame->OnActivate(false);
    EXPECT_EQ(engines.calls, (std::vector<std::string>{"SetActivate(1)", "SetActivate(0)"}));
    EXPECT_EQ(host.equivalentsBound, 1);
    // The pane keeps its state, because resetting it for idle would disturb the running
    // translation.
    EXPECT_EQ(host.idleResets, 0);
}

TEST_F(FrameTest, RefusedActivationIsShownOnceAndMovesToTheEngineHolder) {
    // The engine is in use elsewhere and this frame may not act on it, which is the one
    // combination that is refused with a message.
    engines.use = false;
    engines.action = false;
    // Activating the holder activates frames again; the refusal is not
    // repeated and the handler is not entered twice.
    host.onActivateHolder = [this] { frame->OnActivate(true); };
    // The callback enters OnActivate again while this call is still running. One holder activation
    // and one message show that the inner call returned early.
    frame->OnActivate(true);
    EXPECT_EQ(host.holderActivations, 1);
    ASSERT_EQ(host.env.messages.Messages().size(), 1u);
    EXPECT_EQ(host.env.messages.Messages()[0].style, 0x101u);
    EXPECT_TRUE(engines.calls.empty());
    // A frame the engine lets act is activated without a message.
    engines.action = true;
    host.onActivateHolder = nullptr;
    // The engine is still not free to use, so no connection call is made, but permission to act is
    // enough to pass without a second message.
    frame->OnActivate(true);
    EXPECT_EQ(host.env.messages.Messages().size(), 1u);
    EXPECT_TRUE(engines.calls.empty());
}

TEST_F(FrameTest, ProgressCountsFromItsStart) {
    host.now = 5000;
    // Position 0 stores the current tick as the start and returns 0 elapsed. Later calls measure
    // from it, so a run has to report 0 first.
    EXPECT_EQ(frame->SetProgress(0, 10, "Run", true, 3000), 0u);
    host.now = 6500;
    // 6500 - 5000 = 1500 ms, shown as 1.5 seconds, and 5 of 10 gives 50 percent.
    EXPECT_EQ(frame->SetProgress(5, 10, "Run", true, 3000), 1500u);
    EXPECT_EQ(host.text, "Run" + plat::Sjis("(1.5秒経過)"));
    EXPECT_EQ(host.percent, 50);
    host.now = 9000;
    // Reaching the maximum changes the text to the total time, 9000 - 5000 = 4.0 seconds, and asks
    // for the line to be cleared after the last argument's 3000 ms.
    frame->SetProgress(10, 10, "Run", true, 3000);
    EXPECT_EQ(host.text, "Run" + plat::Sjis("(処理に要した時間 4.0秒)"));
    EXPECT_EQ(host.clearDelay, 3000);
    // With the time flag off, the text is shown as given.
    frame->SetProgress(3, 10, "Plain", false, 0);
    EXPECT_EQ(host.text, "Plain");
}

TEST_F(FrameTest, IconAnimationShowsTheRunIconFirstAndStopsOnce) {
    frame->AnimateIcon(true);
    EXPECT_EQ(host.iconTimer, 100);
    // Starting the animation sets only the timer. The icon changes on the ticks, with the running
    // icon first and the normal one next.
    frame->OnIconTimer();
    frame->OnIconTimer();
    EXPECT_EQ(host.icons, (std::vector<bool>{true, false}));
    frame->AnimateIcon(false);
    // The second stop finds no animation and does not touch the timer. After a stop the normal
    // icon is shown, whichever one the last tick left.
    frame->AnimateIcon(false);
    EXPECT_EQ(host.iconStops, 1);
    EXPECT_EQ(host.icons.back(), false);
}

TEST_F(FrameTest, DocumentParametersBelongToTheFrame) {
    FakeDocParamAppLink link;
    CdataAppParam app;
    frame->CreateDocParams(app, link);
    // The parameters are looked up by the frame's pointer, so each frame has its own set within
    // the shared application parameters.
    CdataDocParam* param = app.GetDocParam(frame.get());
    ASSERT_NE(param, nullptr);
    EXPECT_EQ(param->GetDirection(), 0);
    frame->RemoveDocParams(app);
    // The old pointer is only compared here, since the object may be gone after the removal.
    EXPECT_NE(app.GetDocParam(frame.get()), param);
}

TEST_F(FrameTest, DestroyReleasesTheConnection) {
    // Destruction calls Release rather than DisConnect, and does so even though this frame was
    // never activated.
    frame->OnDestroy();
    EXPECT_EQ(engines.calls, std::vector<std::string>{"Release"});
}

}  // namespace
