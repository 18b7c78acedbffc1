#include "client/modules/cmd/trs/cmdTrs.h"

#include <chrono>
#include <memory>

#include "client/modules/cmd/cmdFamily.h"
#include "client/modules/cmd/trs/cmdTrsHost.h"
#include "client/modules/cmd/trs/cmdTrsRegistry.h"
#include "client/modules/cmd/trs/cmdTrsRunInfo.h"
#include "client/modules/cmd/trs/cmdTrsRunSink.h"
#include "client/modules/cmd/trs/cmdTrsState.h"
#include "client/modules/cmd/trs/verifyTranMgr.h"
#include "client/modules/data/store/dataNBase.h"
#include "client/modules/edit/pane/editNEditBase.h"
#include "client/seams/quorinAppServices.h"
#include "client/seams/quorinChildFrameApi.h"
#include "client/seams/quorinCommandIds.h"
#include "client/seams/quorinEditApi.h"
#include "components/msgdesk/msgApi.h"
#include "components/msgdesk/traceApi.h"
#include "components/mtbridge/mtBridgeBase.h"
#include "components/mtbridge/mtBridgeManage.h"
#include "platform/codePage.h"
#include "platform/oneShotTimers.h"
#include "platform/uiStatus.h"

namespace {

// How often a running translation shows the document it changes.
constexpr std::chrono::milliseconds kDocumentEvery{500};
// How long one step of a run takes the engine's answers that are already
// there before it lets the window's other events in (sooner when the
// user's input waits).
constexpr std::chrono::milliseconds kStepSlice{40};

bool IsRunCommand(int id) {
    return id == kCmdTranslate || id == kCmdTranslateRun || id == kCmdTranslateAll ||
           (id >= kCmdTranslateOptionFirst && id <= kCmdTranslateOptionLast) ||
           (id >= kCmdTranslateModeFirst && id <= kCmdTranslateModeLast) ||
           id == kCmdTranslateRange;
}

void TraceTrs(int line, const char* text) {
    CtraceApi::TraceInfo(__FILE__, line, 2);
    CtraceApi::TraceFile("%s", plat::Sjis(text));
}

}  // namespace

int CcmdTrs::Execute(int commandId, const DcmdTrsArgs& args) {
    if (IsRunCommand(commandId)) {
        return execTrsRun(commandId);
    }
    if (commandId == kCmdFileRunEndFirst || commandId == kCmdFileRunEndLast) {
        return FileRunEnd(commandId);
    }
    CcmdTrsHost* host = Services().trs;
    switch (commandId) {
        case kCmdTranslateStop:
            return execTrsStop();
        case kCmdBatchTranslate:
            return execTrsFileRun(args.direction.value_or(GetTranKind()));
        case kCmdTrsInitState:
            return initState();
        case kCmdTrsClearState:
            return clearState();
        case kCmdLockTranslation:
            return SetLock(1);
        case kCmdLockUser:
            return SetLock(2);
        case kCmdUnlock:
            return SetLock(0);
        case kCmdTranslationSettings:
        case kCmdStyleDialog: {
            const int direction = args.direction.value_or(GetTranKind());
            return commandId == kCmdStyleDialog ? StyleDialog(direction, args.selectOnly)
                                                : TranslationSettings(direction);
        }
        case kCmdDefinedWords:
            return DefinedWords();
        case kCmdQueryEquivalent:
            return QueryEquivalent();
        case kCmdStartAnnotation:
            return StartAnnotation();
        case kCmdAnnotationDone:
            // No annotation ever runs (see StartAnnotation), so no engine
            // step of one has anything to finish.
            return kCmdDone;
        case kCmdStartVerify:
            if (CverifyTranMgr* verify = host != nullptr ? host->GetVerifyTranMgr() : nullptr) {
                verify->Start(0);
            }
            return kCmdDone;
        case kCmdVerifyDone:
            if (CverifyTranMgr* verify = host != nullptr ? host->GetVerifyTranMgr() : nullptr) {
                verify->OnTranslateDone();
            }
            return kCmdDone;
        default:
            return NotHandled(EcmdFamily::kTrs, commandId);
    }
}

int CcmdTrs::IsBusy(int) {
    return IsTranslating();
}

int CcmdTrs::IsTranslating() {
    CquorinChildFrameApi* only = IsMultiServer() ? GetFrame() : nullptr;
    if (CcmdTrsHost* host = Services().trs) {
        CverifyTranMgr* verify = host->GetVerifyTranMgr();
        if (verify != nullptr && verify->IsRunning(only)) {
            return 1;
        }
    }
    DcmdTrsFrameRun* run = CcmdTrsRegistry::Instance().Find(GetFrame());
    return run != nullptr && run->state != EcmdTrsStateKind::kDone ? 1 : 0;
}

CeditNEditBase* CcmdTrs::Pane() const {
    CquorinEditApi* edit = GetEdit();
    return edit != nullptr ? edit->GetEditCore() : nullptr;
}

CdataNBase* CcmdTrs::Store() const {
    CeditNEditBase* pane = Pane();
    return pane != nullptr ? pane->GetStore() : nullptr;
}

bool CcmdTrs::IsMultiServer() const {
    CquorinAppServices* app = Services().app;
    return app != nullptr && app->IsMultiServer();
}

plat::CommandTarget CcmdTrs::FrameTarget() const {
    return CmdTrsFrameTarget(m_pRun->frame);
}

void CcmdTrs::PostCompletion() {
    m_pHost->Poster().PostCompletion(m_pRun->sink, CcmdTrsRunSink::kOwnStep);
}

void CcmdTrs::PostStop() {
    m_pHost->Poster().PostCompletion(m_pRun->sink, CcmdTrsRunSink::kOwnStop);
}

void CcmdTrs::PostToMainWindow(int commandId) {
    m_pHost->Poster().PostCommand(nullptr, commandId);
}

bool CcmdTrs::PumpOnce() {
    // The input let in here may be the user's stop of a run that has just
    // begun.
    AnnounceRunState();
    PumpMessages();
    return !m_pRun->closed;
}

void CcmdTrs::AnnounceRunState() {
    const bool running = m_pRun->state != EcmdTrsStateKind::kDone;
    if (running != m_pRun->announcedRunning) {
        m_pRun->announcedRunning = running;
        m_pHost->RunStateChanged();
    }
}

void CcmdTrs::OpenSink() {
    m_pRun->DropSink();
    m_pRun->sink = std::make_shared<CcmdTrsRunSink>(m_pServices, m_pRun);
}

void CcmdTrs::StartWatchdog() {
    StopWatchdog();
    const int timeOut = m_pHost->GetEngineTimeOut();
    CcmdTrsHost* host = m_pHost;
    m_pRun->watchdogExpired = false;
    m_pRun->watchdog = host->Timers().Start(
        timeOut + timeOut / 2, [host, weak = std::weak_ptr<CcmdTrsRunSink>(m_pRun->sink)]() {
            // The run may have ended meanwhile: its sink went with it.
            const std::shared_ptr<CcmdTrsRunSink> sink = weak.lock();
            DcmdTrsFrameRun* run = sink != nullptr ? sink->Run() : nullptr;
            if (run == nullptr) {
                return;
            }
            TraceTrs(__LINE__, "--- 一文翻訳時のタイムアウト発生 ---");
            run->watchdog = 0;
            run->watchdogExpired = true;
            host->Poster().PostCompletion(sink, run->sequence);
        });
}

void CcmdTrs::StopWatchdog() {
    if (m_pRun->watchdog != 0) {
        m_pHost->Timers().Stop(m_pRun->watchdog);
        m_pRun->watchdog = 0;
    }
}

bool CcmdTrs::IsActiveFrame() const {
    CquorinAppServices* app = Services().app;
    return app != nullptr && app->GetActiveChildFrame() == m_pRun->frame;
}

void CcmdTrs::UnlockEngine(const char* where) {
    if (!m_pRun->holdsLock) {
        return;
    }
    m_pRun->holdsLock = false;
    CmtBridgeBase* engine = GetEngine();
    if (engine != nullptr && engine->Request(eRequestTypeUnLock, nullptr) == 0) {
        CtraceApi::TraceInfo(__FILE__, __LINE__, 1);
        CtraceApi::TraceFile("%s eRequestTypeUnLock Error Result=%d", where,
                             engine->GetResultCode());
    }
}

void CcmdTrs::EndAction() {
    if (!m_pRun->acting) {
        return;
    }
    m_pRun->acting = false;
    if (CmtBridgeManage* manage = m_pHost->GetEngineManage()) {
        manage->SetAction(m_pRun->direction, FrameTarget(), 0);
    }
}

int CcmdTrs::DispatchOwn(DcmdTrsFrameRun::Operation operation, int commandId) {
    m_pHost = Services().trs;
    DcmdTrsFrameRun* run =
        m_pHost != nullptr ? CcmdTrsRegistry::Instance().Find(GetFrame()) : nullptr;
    if (run == nullptr) {
        return kCmdDone;
    }
    return Dispatch(run, operation, commandId, CcmdTrsRunSink::kOwnStep);
}

int CcmdTrs::Complete(DcmdTrsFrameRun& run, std::uint32_t sequence) {
    m_pHost = Services().trs;
    if (m_pHost == nullptr) {
        return kCmdDone;
    }
    if (sequence == CcmdTrsRunSink::kOwnStop) {
        return Dispatch(&run, DcmdTrsFrameRun::kOpStop, kCmdTranslateStop, sequence);
    }
    return Dispatch(&run, DcmdTrsFrameRun::kOpDone, run.runId, sequence);
}

int CcmdTrs::Dispatch(DcmdTrsFrameRun* run, DcmdTrsFrameRun::Operation operation, int commandId,
                      std::uint32_t sequence) {
    PinFrame();
    m_pRun = run;
    if (run->depth > 0) {
        run->deferred.push_back({operation, commandId, sequence});
        return kCmdDone;
    }
    // The steps store one sentence after another: the document is laid out,
    // scrolled and painted once when the run ends and a few times a second
    // while it runs, not once for every change of every step.
    CeditNEditBase* pane = Pane();
    const bool deferring = pane != nullptr && !pane->IsPaintingDeferred();
    if (deferring) {
        pane->DeferPainting(true);
    }
    // The step collects the engine's answers itself while it runs: their
    // completions are posted only for an answer it leaves unread.
    if (CmtBridgeBase* engine = GetEngine()) {
        engine->HoldCompletion();
    }
    const int result = RunOperation(operation, commandId);
    if (operation == DcmdTrsFrameRun::kOpDone) {
        TakeAnswersAsTheyCome(commandId);
    }
    // The connection may have gone with the window, or the run's end.
    CmtBridgeBase* engine = run->closed ? nullptr : GetEngine();
    if (engine != nullptr) {
        engine->ReleaseCompletion();
    }
    while (!run->closed && !run->deferred.empty()) {
        const DcmdTrsFrameRun::Deferred next = run->deferred.front();
        run->deferred.pop_front();
        // An answer that waited behind another may be one the run no longer
        // awaits.
        if (next.operation != DcmdTrsFrameRun::kOpDone || run->Awaits(next.sequence)) {
            RunOperation(next.operation, next.commandId);
        }
    }
    if (!run->closed) {
        CcmdTrsState::FlushStoredRecords(*this);
    }
    // The window's events run before the next step: what the step read
    // ahead may be changed by them.
    run->ForgetReadAhead();
    // Only a request the step leaves with the engine is watched: answers
    // taken within the step need no timer.
    if (!run->closed && run->requestPending && run->watchdog == 0 && !run->watchdogExpired) {
        StartWatchdog();
    }
    const DcmdTrsRunInfo* info = run->closed ? nullptr : GetRunInfo();
    // A run that ended lets its sink go: what is still posted to it, a late
    // answer or a watchdog's, reaches nothing.
    if (!run->closed && run->state == EcmdTrsStateKind::kDone &&
        (info == nullptr || !info->IsBusy())) {
        run->DropSink();
    }
    if (deferring && !run->closed) {
        pane->DeferPainting(false);
        const auto now = std::chrono::steady_clock::now();
        if (info == nullptr || !info->IsBusy() || now - run->documentShown >= kDocumentEvery) {
            pane->ShowDeferred();
            run->documentShown = now;
        }
    }
    if (!run->closed) {
        AnnounceRunState();
    }
    CcmdTrsRegistry::Instance().Settle(run);
    return result;
}

void CcmdTrs::TakeAnswersAsTheyCome(int commandId) {
    DcmdTrsFrameRun* run = m_pRun;
    const auto end = std::chrono::steady_clock::now() + kStepSlice;
    while (!run->closed && run->deferred.empty() && run->state == EcmdTrsStateKind::kConduct &&
           run->requestPending && !run->watchdogExpired) {
        CmtBridgeBase* engine = GetEngine();
        if (m_pHost->UserInputWaits()) {
            LetInputIn();
            return;
        }
        // An answer still being made is not waited for: the window's thread
        // would sit idle in the step, deaf to the user, while the engine
        // works. Its completion, posted when it is there, brings the run on.
        if (std::chrono::steady_clock::now() >= end || engine == nullptr ||
            !engine->WaitForTranslation(std::chrono::microseconds(0))) {
            return;
        }
        RunOperation(DcmdTrsFrameRun::kOpDone, commandId);
    }
}

void CcmdTrs::LetInputIn() {
    // The engine's answers are posted to the window's queue as they come, and
    // each one's step posts the next: the window's queue never empties, and
    // the toolkit hands out a press only when it does. The press is let in
    // here, as a step lets it in before it sends a sentence; a command it
    // gives for this window (the stop) waits, as it does there, until this
    // step's end, which runs it before any further answer.
    ++m_pRun->depth;
    PumpOnce();
    --m_pRun->depth;
}

int CcmdTrs::RunOperation(DcmdTrsFrameRun::Operation operation, int commandId) {
    static const char* const kNames[] = {"execTrsRun DoConduct", "execTrsDone DoDone",
                                         "execTrsStop DoStop"};
    m_nCommandId = commandId;
    ++m_pRun->depth;
    CcmdTrsState& state = CcmdTrsState::Of(m_pRun->state);
    int result = 0;
    switch (operation) {
        case DcmdTrsFrameRun::kOpConduct:
            result = state.DoConduct(*this);
            break;
        case DcmdTrsFrameRun::kOpDone:
            result = state.DoDone(*this);
            break;
        case DcmdTrsFrameRun::kOpStop:
            result = state.DoStop(*this);
            break;
    }
    --m_pRun->depth;
    if (result == 0) {
        CtraceApi::TraceInfo(__FILE__, __LINE__, 3);
        CtraceApi::TraceFile("CcmdTrs::%s Error ID=%d", kNames[operation], commandId);
    }
    return result;
}

bool CcmdTrs::TooManyTranslating(CcmdTrsHost& host) const {
    const int direction = GetTranKind();
    return IsMultiServer() && direction >= 0 && !host.CanStartTranslation(direction);
}

int CcmdTrs::execTrsRun(int commandId) {
    if (CquorinEditApi* edit = GetEdit()) {
        if (CeditNEditBase* pane = edit->GetEditCore()) {
            pane->ClearTermHighlight();
        }
    }
    CcmdTrsHost* host = Services().trs;
    if (host == nullptr) {
        return kCmdDone;
    }
    if (TooManyTranslating(*host)) {
        Msg().Display(kMsgStyleWarning, 42004, host->GetMultiTranMax());
        return kCmdDone;
    }
    return DispatchOwn(DcmdTrsFrameRun::kOpConduct, commandId) != 0 ? kCmdDone : kCmdFailed;
}

int CcmdTrs::execTrsStop() {
    CcmdTrsHost* host = Services().trs;
    if (host == nullptr) {
        return kCmdDone;
    }
    CquorinChildFrameApi* only = IsMultiServer() ? GetFrame() : nullptr;
    CverifyTranMgr* verify = host->GetVerifyTranMgr();
    if (verify != nullptr && verify->IsRunning(only)) {
        verify->Cancel();
        return kCmdDone;
    }
    return DispatchOwn(DcmdTrsFrameRun::kOpStop, kCmdTranslateStop);
}

int CcmdTrs::initState() {
    CquorinChildFrameApi* frame = GetFrame();
    const int direction = GetTranKind();
    CcmdTrsRegistry& registry = CcmdTrsRegistry::Instance();
    if (frame == nullptr || direction < 0 || registry.Find(frame) != nullptr) {
        return kCmdDone;
    }
    DcmdTrsFrameRun* run = registry.Add(frame, direction, IsMultiServer());
    if (run != nullptr) {
        CtraceApi::TraceInfo(__FILE__, __LINE__, 3);
        CtraceApi::TraceFile("CcmdTrs::initState() map = %d,nCmdId = %d",
                             static_cast<int>(registry.Count()), run->runId);
    }
    return kCmdDone;
}

int CcmdTrs::clearState() {
    CquorinChildFrameApi* frame = GetFrame();
    CcmdTrsRegistry& registry = CcmdTrsRegistry::Instance();
    DcmdTrsFrameRun* run = registry.Find(frame);
    if (run == nullptr) {
        return kCmdFailed;
    }
    m_pRun = run;
    m_pHost = Services().trs;
    PinFrame();
    // The window is going: what its run holds of the engine and the desktop
    // is given back now, while the window and its connection still exist.
    if (m_pHost != nullptr) {
        CmtBridgeBase* engine = GetEngine();
        if (run->requestPending && run->holdsLock && engine != nullptr) {
            engine->Request(eRequestTypeBreakTranslate, nullptr);
        }
        run->requestPending = false;
        UnlockEngine("CcmdTrs::clearState()");
        StopWatchdog();
        EndAction();
    }
    if (run->waitCursor) {
        run->waitCursor = false;
        if (plat::UiStatus* status = Services().status) {
            status->WaitCursor(-1);
        }
    }
    CtraceApi::TraceInfo(__FILE__, __LINE__, 3);
    CtraceApi::TraceFile("CcmdTrs::clearState() map = %d,nCmdId = %d",
                         static_cast<int>(registry.Count()), run->runId);
    StopFileRunOfClosingFrame();
    registry.Remove(frame);
    m_pRun = nullptr;
    return kCmdDone;
}

int CcmdTrs::SetLock(int kind) {
    CeditNEditBase* pane = Pane();
    CdataNBase* store = Store();
    CmsgApi& msg = Msg();
    if (pane == nullptr || store == nullptr) {
        return kCmdFailed;
    }
    static const char* const kActions[] = {"翻訳ロックを解除", "翻訳ロック", "ユーザーロック"};
    const std::string action = plat::Sjis(kActions[kind]);
    const nstore::ListMode mode = pane->GetSentMode();
    auto [selection, first, last] = pane->GetSelSentRange(mode);
    if (selection == 0 || (selection & 0x20) != 0) {
        first = last = pane->GetCaretSentence();
    }
    if (first > last) {
        return kCmdDone;
    }
    if (first != last) {
        const short rc = store->SetLockRange(first, last, kind, mode);
        if (rc == 0) {
            msg.Display(kMsgStyleStatus, 40271, first, last, action);
        }
        return rc == 0 ? kCmdDone : kCmdFailed;
    }
    const int status = store->GetStatus(first, mode);
    if (status < 0) {
        return kCmdFailed;
    }
    if ((status & nsent::kSeparator) != 0) {
        return kCmdDone;  // a separator element is never locked
    }
    int changed = status & ~nsent::kLockMask;
    changed |= kind == 1 ? nsent::kTransLock : kind == 2 ? nsent::kUserLock : 0;
    const short rc = store->SetStatus(first, static_cast<uint16_t>(changed), mode, 1);
    if (rc == 0) {
        msg.Display(kMsgStyleStatus, 40270, first, action);
    }
    return rc == 0 ? kCmdDone : kCmdFailed;
}

int CcmdTrs::TranslateParam(CmtBridgeParam* block) {
    CmtBridgeBase* engine = GetEngine();
    if (engine == nullptr || block == nullptr) {
        return 0;
    }
    // A run of this window holds the lock already and keeps it.
    DcmdTrsFrameRun* run = CcmdTrsRegistry::Instance().Find(GetFrame());
    const bool locked = run != nullptr && run->holdsLock;
    if (!locked && engine->Request(eRequestTypeLock, nullptr) == 0) {
        block->SetResultCode(engine->GetResultCode());
        return 0;
    }
    // The memory library waits for the text: the request is made
    // synchronous, so the answer is there when the engine returns.
    block->SetTranslateSink({});
    int translated = engine->Request(eRequestTypeTranslate, block);
    if (translated != 0) {
        block->SetTranslateBufferSize(0);
        translated = engine->Request(eRequestTypeTranslateResult, block);
    }
    block->SetResultCode(translated != 0 ? 0 : engine->GetResultCode());
    if (!locked && engine->Request(eRequestTypeUnLock, nullptr) == 0) {
        CtraceApi::TraceInfo(__FILE__, __LINE__, 1);
        CtraceApi::TraceFile("CcmdTrs::TranslateParam() eRequestTypeUnLock Error Result=%d",
                             engine->GetResultCode());
    }
    return translated != 0 ? 1 : 0;
}

int CcmdTrs::StartAnnotation() {
    CcmdTrsHost* host = Services().trs;
    if (host == nullptr) {
        return kCmdDone;
    }
    if (TooManyTranslating(*host)) {
        Msg().Display(kMsgStyleWarning, 42006, GetTranKind() == 0 ? "EJ" : "JE");
        return kCmdDone;
    }
    // Past the window count an annotation would start in the main frame's
    // work-assist pane, to show the translation as ruby over the source;
    // the main frame has no such pane, so nothing starts.
    return kCmdDone;
}

std::unique_ptr<CcmdBase> CcmdTrsFactory::Create() {
    DcmdContext context = m_context;
    if (m_pEdit != nullptr) {
        context.frame = m_pEdit->GetParentChildFrame();
    }
    return std::unique_ptr<CcmdBase>(new (std::nothrow) CcmdTrs(context));
}
