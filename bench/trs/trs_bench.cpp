// A translation run over 100,000 English sentences through the glossing
// engine, headless. Figures per sentence: the engine's own translation time
// (the same sentences translated synchronously, without a run), the run's
// time on the user-interface thread (every step of the run: memory check,
// store writes, progress, posting, the engine requests it makes, which
// only hand the work to the engine's worker), and the wall time of the run,
// which adds the wait for the engine's worker. The steps are timed by the
// clock and by the thread's CPU time (a loaded machine stretches the first).
// The goal: the run's own time under 50 microseconds a sentence.
#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "client/modules/cmd/trs/cmdTrs.h"
#include "client/modules/cmd/trs/cmdTrsHost.h"
#include "client/modules/cmd/trs/cmdTrsRegistry.h"
#include "client/modules/cmd/trs/cmdTrsRunInfo.h"
#include "client/modules/data/store/dataNBase.h"
#include "client/modules/edit/pane/editNEditBase.h"
#include "client/seams/quorinAppServices.h"
#include "client/seams/quorinCommandIds.h"
#include "components/msgdesk/msgApi.h"
#include "components/msgdesk/traceApi.h"
#include "components/mtbridge/mtBridgeGlossEngine.h"
#include "support/benchPaneHost.h"
#include "support/fakeKeyState.h"
#include "support/fakeQuorinFrames.h"
#include "support/fakeQuorinMainFrameServices.h"
#include "support/generatedSentence.h"
#include "support/goals.h"
#include "support/manualTimers.h"
#include "support/queuedCommandPoster.h"

namespace {

constexpr int kSentences = 100000;
using Clock = std::chrono::steady_clock;

// CPU time of the calling thread: a step's own cost, without the time the
// loaded machine gives to other threads meanwhile.
double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

class NullDisplay : public CmsgDisplay {
  public:
    int Show(const CmsgMessage&) override { return kMsgAnswerOk; }
};

class BenchHost : public CcmdTrsHost {
  public:
    plat::CommandPoster& Poster() override { return poster; }
    const plat::KeyState& Keys() override { return keys; }
    plat::OneShotTimers& Timers() override { return timers; }
    CmtBridgeManage* GetEngineManage() override { return nullptr; }
    CcmdTrsMemory* GetMemory() override { return nullptr; }
    CverifyTranMgr* GetVerifyTranMgr() override { return nullptr; }
    int GetEngineTimeOut() override { return 60000; }
    int GetMultiTranMax() override { return -1; }
    bool CanStartTranslation(int) override { return true; }
    DcmdTrsDocOptions GetDocOptions(CquorinChildFrameApi*) override { return {}; }
    void SetProgress(CquorinChildFrameApi*, int, int, const std::string&, bool, int) override {}
    void AnimateIcon(CquorinChildFrameApi*, bool) override {}
    void ActivateFrame(CquorinChildFrameApi*) override {}
    // No toolbars and no wait cursor here.
    void RunStateChanged() override {}
    void EndRunWaitCursor() override {}
    bool UserInputWaits() override { return false; }

    QueuedCommandPoster poster;
    testsupport::FakeKeyState keys;
    testsupport::ManualTimers timers;
};

// Painting is the editor's and is measured by its own benchmark: this
// window has no surface outside a paint request, so a repaint the run asks
// for stays a request, as it does on the screen until the next paint.
class UnpaintedPaneHost : public benchsupport::BenchPaneHost {
  public:
    plat::DrawSurface* BeginDraw() override { return nullptr; }
};

std::vector<std::string> EnglishSentences() {
    benchsupport::RealisticText gen(1);
    std::vector<std::string> out;
    for (int i = 0; i < kSentences; ++i) {
        out.push_back(benchsupport::GeneratedSentence(gen));
    }
    return out;
}

// The application as the run asks it: one active window, no message loop.
class BenchApp : public CquorinAppServices {
  public:
    CdataAppParam* GetAppParam() override { return nullptr; }
    CquorinChildFrameApi* GetActiveChildFrame() override { return frame; }
    CquorinView* GetActiveView() override { return nullptr; }
    CtrmAccessManage* GetTrmAccessManage(bool) override { return nullptr; }
    CverifyTranMgrApi* GetVerifyTranMgr() override { return nullptr; }
    bool IsMultiServer() override { return false; }
    int GetPlatformFlag() override { return 1; }
    std::string GetOsVersionText() override { return std::string(); }
    std::string GetHelpFilePath() override { return std::string(); }
    void ResetBackupTimers() override {}
    CquorinDoc* OpenDocumentOfKind(int) override { return nullptr; }
    CquorinDoc* FindOpenDocument(int, const std::string&, int) override { return nullptr; }
    int CountDocuments(int) override { return 0; }
    void PumpMessages() override {}
    bool OpenEditor(const std::string&) override { return false; }

    CquorinChildFrameApi* frame = nullptr;
};

// One window with the document, its engine connection and the program
// around it, as the run sees them.
struct RunBench {
    RunBench() : sentences(EnglishSentences()) {
        folder = std::filesystem::temp_directory_path() / "tolvane-trs-bench";
        std::filesystem::create_directories(folder);
        CtraceApi::StartLogFile(folder.string());
        engine = std::make_unique<CmtBridgeGlossEngine>(0);
        if (!engine->Start(TOLVANE_STAGE_DIR "/")) {
            error = engine->GetError();
            return;
        }
        connection = engine->Open(CmdTrsFrameTarget(&frame), &host.poster);
        pane = std::make_unique<CeditNEditBase>();
        pane->Create(&paneView, &paneHost,
                     CeditNEditBase::kUpperPane | CeditNEditBase::kEnglishToJapanese, nullptr, 4,
                     "/", (folder.string() + "/").c_str());
        CdataNBase& store = *pane->GetStore();
        for (const std::string& s : sentences) {
            store.InsertSent(store.GetElementCount(), s.c_str(), "", 0, 0,
                             nstore::ListMode::kElements, nullptr, 1, 0);
        }
        frame.engine = connection.get();
        frame.view = &view;
        view.edit = &edit;
        view.runInfo = &runInfo;
        edit.frame = &frame;
        edit.core = pane.get();
        app.frame = &frame;
        mainFrame.msgApi = &msgApi;
        SetQuorinAppServices(&app);
        SetQuorinMainFrameServices(&mainFrame);
        commands.app = &app;
        commands.mainFrame = &mainFrame;
        commands.trs = &host;
        CcmdTrsFactory(DcmdContext{&commands}, &edit).Execute(kCmdTrsInitState);
    }
    ~RunBench() {
        CcmdTrsRegistry::Instance().DeleteAllRunSlots();
        SetQuorinMainFrameServices(nullptr);
        SetQuorinAppServices(nullptr);
        pane.reset();
        connection.reset();
        CtraceApi::StopLogFile();
        std::filesystem::remove_all(folder);
    }

    // The engine alone: each sentence translated synchronously and fetched.
    double EngineSeconds() {
        const Clock::time_point start = Clock::now();
        for (const std::string& s : sentences) {
            CmtBridgeParam block;
            block.SetTranslateOriginalText(0, s);
            connection->Request(eRequestTypeTranslate, &block);
            CmtBridgeParam result;
            result.SetTranslateBufferSize(2048);
            connection->Request(eRequestTypeTranslateResult, &result);
            benchmark::DoNotOptimize(result.GetTranslateText().data());
        }
        return std::chrono::duration<double>(Clock::now() - start).count();
    }

    // A whole-document run, every step and completion taken from the queue
    // and delivered as the window layer would; the time inside the steps is
    // added to steps.
    double RunSeconds(double* steps, double* stepsCpu) {
        const Clock::time_point start = Clock::now();
        pane->SetCaretPos({.sentence = 1});
        CcmdTrsFactory factory(DcmdContext{&commands}, &edit);
        std::optional<QueuedCommandPoster::Posted> posted =
            QueuedCommandPoster::Posted{nullptr, kCmdTranslateAll, {}, 0};
        while (posted) {
            const Clock::time_point stepStart = Clock::now();
            const double cpuStart = ThreadCpuSeconds();
            if (posted->IsCompletion()) {
                posted->Complete();
            } else {
                factory.Execute(posted->commandId);
            }
            *stepsCpu += ThreadCpuSeconds() - cpuStart;
            *steps += std::chrono::duration<double>(Clock::now() - stepStart).count();
            if (!runInfo.IsBusy()) {
                break;
            }
            posted = host.poster.Take(std::chrono::seconds(10));
        }
        while (host.poster.Take()) {
        }
        return std::chrono::duration<double>(Clock::now() - start).count();
    }

    std::filesystem::path folder;
    std::vector<std::string> sentences;
    std::string error;
    std::unique_ptr<CmtBridgeGlossEngine> engine;
    std::unique_ptr<CmtBridgeBase> connection;
    BenchHost host;
    benchsupport::BenchView paneView;
    UnpaintedPaneHost paneHost;
    std::unique_ptr<CeditNEditBase> pane;
    testsupport::FakeChildFrame frame;
    testsupport::FakeView view;
    testsupport::FakeEdit edit;
    DcmdTrsRunInfo runInfo;
    BenchApp app;
    testsupport::FakeQuorinMainFrameServices mainFrame;
    DcmdServices commands;
    NullDisplay display;
    CmsgApi msgApi{display};
};

void BM_RunOverEveryDocumentSentence(benchmark::State& state) {
    RunBench bench;
    if (!bench.error.empty()) {
        state.SkipWithError(bench.error.c_str());
        return;
    }
    double engine = 0;
    double run = 0;
    double steps = 0;
    double stepsCpu = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine += bench.EngineSeconds();
        state.ResumeTiming();
        run += bench.RunSeconds(&steps, &stepsCpu);
    }
    const double n = static_cast<double>(state.iterations()) * kSentences;
    state.SetItemsProcessed(static_cast<int64_t>(n));
    state.counters["engine_us_per_sentence"] = engine / n * 1e6;
    state.counters["run_steps_us_per_sentence"] = steps / n * 1e6;
    state.counters["run_steps_cpu_us_per_sentence"] = stepsCpu / n * 1e6;
    state.counters["run_wall_us_per_sentence"] = run / n * 1e6;
    std::printf("the run's own time: %.1f us a sentence (goal below 50), by its CPU time %.1f us\n",
                steps / n * 1e6, stepsCpu / n * 1e6);
    benchsupport::Goals::Under("the run's own time a sentence, us", steps / n * 1e6, 50);
    state.counters["translated"] =
        bench.pane->GetStore()->GetTextLength(kSentences, nstore::Side::kTarget,
                                              nstore::ListMode::kSentences) > 0
            ? 1
            : 0;
}
BENCHMARK(BM_RunOverEveryDocumentSentence)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
