// Translation windows for run tests: each has a real editor pane core over
// a real sentence store, a scripted engine connection, a view with its run
// record and a frame; one host with a queued poster, manual timers, a key
// state and a fake translation memory serves them all. Deliver() runs one
// posted command or completion the way the window layer would: a completion
// to its sink if that still exists, a command posted to a frame through that
// frame's pane.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client/modules/cmd/trs/cmdTrs.h"
#include "client/modules/cmd/trs/cmdTrsHost.h"
#include "client/modules/cmd/trs/cmdTrsMemory.h"
#include "client/modules/cmd/trs/cmdTrsRegistry.h"
#include "client/modules/cmd/trs/cmdTrsRunInfo.h"
#include "client/modules/cmd/trs/cmdTrsRunSink.h"
#include "client/modules/cmd/trs/verifyTranMgr.h"
#include "client/modules/data/store/dataNBase.h"
#include "client/modules/edit/fakePaneHost.h"
#include "client/modules/edit/pane/editNEditBase.h"
#include "client/seams/quorinCommandIds.h"
#include "components/msgdesk/msgApi.h"
#include "components/msgdesk/msgRecordingDisplay.h"
#include "components/mtbridge/mtBridgeScriptedEngine.h"
#include "platform/codePage.h"
#include "platform/uiStatus.h"
#include "support/fakeKeyState.h"
#include "support/fakeQuorinAppServices.h"
#include "support/fakeQuorinFrames.h"
#include "support/fakeQuorinMainFrameServices.h"
#include "support/manualTimers.h"
#include "support/queuedCommandPoster.h"
#include "support/tempDir.h"

namespace trstest {

// A translation memory that answers from a table of sources.
class FakeMemory : public CcmdTrsMemory {
  public:
    struct Hit {
        std::string translation;
        int kind = 1;
    };

    bool IsBusy() override { return busy; }
    int Search(CmtBridgeBase*, const char* source, char* result, int size, int flags, std::int16_t*,
               std::int16_t* translationPhrases) override {
        searches.push_back(source);
        searchFlags.push_back(flags);
        MeetHeld();
        auto found = hits.find(source);
        if (found == hits.end()) {
            return -1;
        }
        snprintf(result, static_cast<size_t>(size), "%s", found->second.translation.c_str());
        translationPhrases[0] = 0;
        lastKind = found->second.kind;
        return 0;
    }
    // Exact hits are answered together; another kind of hit is left to be
    // searched alone.
    void SearchExactMany(const std::vector<std::string>& sources,
                         std::vector<std::string>* translations,
                         std::vector<ExactAnswer>* answers) override {
        exactLookups.push_back(sources);
        MeetHeld();
        translations->assign(sources.size(), std::string());
        answers->clear();
        for (size_t i = 0; i < sources.size(); ++i) {
            auto found = hits.find(sources[i]);
            if (found == hits.end()) {
                answers->push_back(ExactAnswer::kNone);
            } else if (found->second.kind != kKindExact) {
                answers->push_back(ExactAnswer::kUnknown);
            } else {
                (*translations)[i] = found->second.translation;
                answers->push_back(ExactAnswer::kFound);
            }
        }
    }
    std::vector<std::string> TakeInUse() override { return std::exchange(inUse, {}); }
    int GetTranType() override { return lastKind; }
    void Stop() override { ++stops; }
    void MeetHeld() {
        if (!held.empty() && inUse.empty()) {
            inUse.push_back(held);
        }
    }

    bool busy = false;
    std::map<std::string, Hit> hits;
    // The sources searched alone, and those of each exact lookup of several.
    std::vector<std::string> searches;
    std::vector<int> searchFlags;
    std::vector<std::vector<std::string>> exactLookups;
    int lastKind = 0;
    // A memory file another program holds: each lookup meets it, and it is
    // in use until the run takes it.
    std::string held;
    std::vector<std::string> inUse;
    int stops = 0;
};

class RecordingUiStatus : public plat::UiStatus {
  public:
    explicit RecordingUiStatus(const CmsgRecordingDisplay& shown) : display(shown) {}
    void WaitCursor(int delta) override { waitDepth += delta; }
    // How many messages had been shown when the status line was written.
    void StatusText(std::string_view) override {
        writtenAfter.push_back(display.Messages().size());
    }
    const CmsgRecordingDisplay& display;
    int waitDepth = 0;
    std::vector<std::size_t> writtenAfter;
};

class FakeHost : public CcmdTrsHost {
  public:
    plat::CommandPoster& Poster() override { return poster; }
    const plat::KeyState& Keys() override { return keys; }
    plat::OneShotTimers& Timers() override { return timers; }
    CmtBridgeManage* GetEngineManage() override { return nullptr; }
    CcmdTrsMemory* GetMemory() override { return memoryAvailable ? &memory : nullptr; }
    CverifyTranMgr* GetVerifyTranMgr() override { return &verify; }
    int GetEngineTimeOut() override { return timeOut; }
    int GetMultiTranMax() override { return multiTranMax; }
    bool CanStartTranslation(int) override { return canStart; }
    DcmdTrsDocOptions GetDocOptions(CquorinChildFrameApi*) override { return options; }
    void SetProgress(CquorinChildFrameApi*, int position, int maximum, const std::string& text,
                     bool, int) override {
        progress.push_back(std::to_string(position) + "/" + std::to_string(maximum) + " " + text);
    }
    void AnimateIcon(CquorinChildFrameApi*, bool on) override { animating = on; }
    void ActivateFrame(CquorinChildFrameApi*) override { ++activations; }
    void RunStateChanged() override { ++runStateChanges; }
    void EndRunWaitCursor() override { ++waitEnds; }
    bool UserInputWaits() override { return inputWaits; }

    QueuedCommandPoster poster;
    testsupport::FakeKeyState keys;
    testsupport::ManualTimers timers;
    FakeMemory memory;
    bool memoryAvailable = true;
    CverifyTranMgr verify;
    int timeOut = 60000;
    int multiTranMax = -1;
    bool canStart = true;
    DcmdTrsDocOptions options;
    std::vector<std::string> progress;
    bool animating = false;
    int activations = 0;
    int runStateChanges = 0;
    int waitEnds = 0;
    bool inputWaits = false;
};

// One translation window.
struct Window {
    Window(int direction, plat::CommandPoster* poster, const std::string& folder,
           const DcmdServices* services)
        : commands(services), engine(direction, poster) {
        const int kind =
            CeditNEditBase::kUpperPane | (direction == 0 ? CeditNEditBase::kEnglishToJapanese : 0);
        pane = std::make_unique<CeditNEditBase>();
        EXPECT_EQ(pane->Create(&paneView, &paneHost, kind, nullptr, 4, "/", folder.c_str()), 0);
        frame.tranKind = direction;
        frame.engine = &engine;
        frame.view = &view;
        view.edit = &edit;
        view.runInfo = &runInfo;
        edit.frame = &frame;
        edit.core = pane.get();
    }

    CdataNBase* store() { return pane->GetStore(); }
    void Add(const std::string& source, const std::string& translation = "", uint16_t status = 0,
             uint16_t option = 0) {
        ASSERT_EQ(
            store()->InsertSent(store()->GetElementCount(), source.c_str(), translation.c_str(),
                                status, option, nstore::ListMode::kElements, nullptr, 1, 0),
            0);
    }
    std::string Translation(int sentence) {
        const char* text =
            store()->GetText(sentence, nstore::Side::kTarget, nstore::ListMode::kSentences);
        return text != nullptr ? text : "";
    }
    int Status(int sentence) { return store()->GetStatus(sentence, nstore::ListMode::kSentences); }
    // Runs a command through the window's own translation factory.
    void Execute(int commandId) {
        CcmdTrsFactory factory(DcmdContext{commands}, &edit);
        factory.Execute(commandId);
    }
    int IsTranslating() {
        CcmdTrsFactory factory(DcmdContext{commands}, &edit);
        return factory.GetState(kCmdTranslate);
    }
    void Caret(int sentence) { pane->SetCaretPos({.sentence = sentence}); }

    const DcmdServices* commands;
    CmtBridgeScriptedEngine engine;
    FakeView paneView;
    FakePaneHost paneHost;
    std::unique_ptr<CeditNEditBase> pane;
    testsupport::FakeChildFrame frame;
    testsupport::FakeView view;
    testsupport::FakeEdit edit;
    DcmdTrsRunInfo runInfo;
};

class TrsTest : public ::testing::Test {
  protected:
    // The application pumps one posted command, as the window layer does.
    class PumpingApp : public testsupport::FakeQuorinAppServices {
      public:
        explicit PumpingApp(TrsTest& test) : test_(test) {}
        void PumpMessages() override {
            ++pumps;
            if (onPump) {
                onPump();
            }
            if (pumpDelivers) {
                test_.Deliver();
            }
        }
        int pumps = 0;
        bool pumpDelivers = false;
        std::function<void()> onPump;

      private:
        TrsTest& test_;
    };

    void SetUp() override {
        CcmdTrsRegistry::Instance().DeleteAllRunSlots();
        mainFrame.msgApi = &msgApi;
        services.app = &app;
        services.mainFrame = &mainFrame;
        services.trs = &host;
        services.status = &ui;
    }
    void TearDown() override { CcmdTrsRegistry::Instance().DeleteAllRunSlots(); }

    // A new window that has been given its run (36109) and is active.
    Window& Open(int direction = 0) {
        windows.push_back(
            std::make_unique<Window>(direction, &host.poster, dir.Folder(), &services));
        Window& w = *windows.back();
        app.activeChildFrame = &w.frame;
        w.Execute(kCmdTrsInitState);
        return w;
    }
    // A new window holding the sources as its sentences.
    Window& OpenWith(std::initializer_list<std::string> sources, int direction = 0) {
        Window& w = Open(direction);
        for (const std::string& source : sources) {
            w.Add(source);
        }
        return w;
    }
    // Starts the run command with the caret on the first sentence and
    // delivers everything it posts.
    void Run(Window& w, int commandId) {
        w.Caret(1);
        w.Execute(commandId);
        DeliverAll();
    }
    void Close(Window& w) { w.Execute(kCmdTrsClearState); }

    Window* WindowOfFrame(plat::CommandTarget target) {
        for (auto& w : windows) {
            if (CmdTrsFrameTarget(&w->frame) == target) {
                return w.get();
            }
        }
        return nullptr;
    }

    // Runs the oldest posted command or completion; false when none was
    // queued (or none came within `wait`, for an engine on its own thread).
    bool Deliver(std::chrono::milliseconds wait = std::chrono::milliseconds(0)) {
        std::optional<QueuedCommandPoster::Posted> posted = host.poster.Take(wait);
        if (!posted) {
            return false;
        }
        delivered.push_back(posted->commandId);
        if (posted->IsCompletion()) {
            if (posted->sequence != CcmdTrsRunSink::kOwnStep &&
                posted->sequence != CcmdTrsRunSink::kOwnStop) {
                answers.push_back(*posted);
            }
            if (!posted->Complete()) {
                ++sinkless;
            }
        } else if (posted->target != nullptr) {
            if (Window* w = WindowOfFrame(posted->target)) {
                w->Execute(posted->commandId);
            }
        }
        return true;
    }
    // Delivers until nothing is queued (at most limit commands).
    int DeliverAll(int limit = 10000) {
        int n = 0;
        while (n < limit && Deliver()) {
            ++n;
        }
        return n;
    }
    std::vector<unsigned> MessageIds() const {
        std::vector<unsigned> ids;
        for (const CmsgMessage& m : display.Messages()) {
            ids.push_back(m.id);
        }
        return ids;
    }
    bool Shown(unsigned id) const {
        for (const CmsgMessage& m : display.Messages()) {
            if (m.id == id) {
                return true;
            }
        }
        return false;
    }
    // The translation-run invariants that hold whenever a window is idle.
    void ExpectIdle(Window& w) {
        EXPECT_FALSE(w.runInfo.IsBusy());
        EXPECT_EQ(w.IsTranslating(), 0);
        if (DcmdTrsFrameRun* run = CcmdTrsRegistry::Instance().Find(&w.frame)) {
            EXPECT_FALSE(run->holdsLock);
            EXPECT_FALSE(run->requestPending);
            EXPECT_EQ(run->watchdog, 0);
            EXPECT_EQ(run->sink, nullptr);
        }
    }
    int LockBalance(Window& w) {
        return static_cast<int>(w.engine.GetRequests(eRequestTypeLock).size()) -
               static_cast<int>(w.engine.GetRequests(eRequestTypeUnLock).size());
    }

    testsupport::TempDir dir;
    PumpingApp app{*this};
    testsupport::FakeQuorinMainFrameServices mainFrame;
    // What every window's commands are given.
    DcmdServices services;
    CmsgRecordingDisplay display;
    CmsgApi msgApi{display};
    FakeHost host;
    RecordingUiStatus ui{display};
    std::vector<std::unique_ptr<Window>> windows;
    // The ids of the commands delivered, 0 for each completion.
    std::vector<int> delivered;
    // Completions whose sink was gone when they were delivered.
    int sinkless = 0;
    // The engine's completions delivered so far, to be posted again as late
    // ones.
    std::vector<QueuedCommandPoster::Posted> answers;
};

inline std::string J(std::string_view utf8) {
    return plat::Sjis(utf8);
}

}  // namespace trstest
