/*
 * Starts a window's run and closes it when its last completion arrives. DoConduct works out the
 * range of sentences, fills the run record, locks the engine and translates the first sentence;
 * later steps belong to the other states until one of them switches back here. DoDone then puts
 * the caret back, unlocks the engine and leaves the end message to the base class. The run record
 * carries the range, the flags and the saved caret from one to the other.
 */
#include "client/modules/cmd/trs/cmdTrsStateDone.h"

#include <algorithm>

#include "client/modules/cmd/trs/cmdTrs.h"
#include "client/modules/cmd/trs/cmdTrsHost.h"
#include "client/modules/cmd/trs/cmdTrsRunInfo.h"
#include "client/modules/data/store/dataNBase.h"
#include "client/modules/edit/pane/editNEditBase.h"
#include "client/seams/quorinCommandIds.h"
#include "components/msgdesk/traceApi.h"
#include "components/mtbridge/mtBridgeBase.h"
#include "components/mtbridge/mtBridgeManage.h"
#include "platform/codePage.h"
#include "platform/keyState.h"
#include "platform/uiStatus.h"

// The codes are not continuous: 36143 to 36147 give 4 to 8, 36148 gives 11, and 36149 to 36152
// give 12 to 15. For an id that gives -1, DoConduct records a plain run with code 0; 36059 also
// has code 0 but counts as an option run, so the code must be read together with info->mode.
int CcmdTrsStateDone::OptionCodeOf(int commandId) {
    switch (commandId) {
        case 36059:
            return 0;
        case 36057:
        case 36140:
            return 1;
        case 36058:
        case 36141:
            return 2;
        case 36142:
        case kCmdTranslateRange:
            return 3;
        case 36148:
            return 11;
        default:
            break;
    }
    if (commandId >= 36143 && commandId <= 36147) {
        return commandId - 36143 + 4;
    }
    if (commandId >= 36149 && commandId <= 36152) {
        return commandId - 36149 + 12;
    }
    return -1;
}

int CcmdTrsStateDone::DoConduct(CcmdTrs& cmd) {
    CtraceApi::TraceInfo(__FILE__, __LINE__, 3);
    CtraceApi::TraceFile(plat::Sjis("CcmdTrsStateDone::DoConduct() 翻訳開始処理..."));
    DcmdTrsRunInfo* info = cmd.GetRunInfo();
    CmtBridgeBase* engine = cmd.GetEngine();
    CeditNEditBase* pane = cmd.Pane();
    CdataNBase* store = cmd.Store();
    // A run already going (or finishing) is not started again.
    if (info == nullptr || engine == nullptr || pane == nullptr || store == nullptr ||
        info->IsBusy()) {
        return 0;
    }
    DcmdTrsFrameRun& run = cmd.Run();
    const nstore::ListMode mode = pane->GetSentMode();
    // Saved before the selection is changed below; DoDone returns the caret to this place after a
    // run of one sentence.
    const nstore::Position at = pane->Caret();
    run.caretSentence = at.sentence;
    run.caretOffset = at.CaretOffset();
    run.caretSide = at.side;
    auto [selection, first, last] = pane->GetSelSentRange(mode);
    const int count = pane->GetSentCount();
    if (count <= 0) {
        return 0;
    }
    const int id = cmd.CommandId();
    const int caret = std::clamp(run.caretSentence, 1, count);
    if (id == kCmdTranslateRun) {
        first = caret;
        last = count;
    } else if (id == kCmdTranslateAll) {
        first = 1;
        last = count;
    } else if (selection == 0) {
        first = last = caret;
    }
    // first is clamped before last, so first <= last <= count holds: with 10 sentences, 0 to 14
    // becomes 1 to 10. The early return for an empty window keeps the bounds valid.
    first = std::clamp(first, 1, count);
    last = std::clamp(last, first, count);
    if (selection != 4) {
        pane->SelectSentences(first, last, 1);
    }

    const int option = OptionCodeOf(id);
    info->mode = option < 0 ? DcmdTrsRunInfo::kPlainRun : DcmdTrsRunInfo::kOptionRun;
    info->optionCode = static_cast<std::uint16_t>(std::max(option, 0));
    info->notice = 0;
    info->first = first;
    info->current = first;
    info->last = last;
    info->noMemory = cmd.Host().Keys().IsShiftDown() ? 1 : 0;
    info->locked = 0;
    info->memoryBusy = 0;
    info->retried = 0;
    run.refused = 0;
    run.options = cmd.Host().GetDocOptions(run.frame);
    run.documentShown = {};
    run.progressShown = {};
    CtraceApi::TraceInfo(__FILE__, __LINE__, 3);
    CtraceApi::TraceFile(
        plat::Sjis(
            "CcmdTrsStateDone::DoConduct() エンジンロック 開始文=%d,終了文=%d,カレント文=%d"),
        first, last, info->current);

    // Nothing that needs undoing is set up before the lock is granted. A refusal therefore only
    // clears the selection and resets the record filled above, so that the next start is not taken
    // for a run already going.
    if (engine->Request(eRequestTypeLock, nullptr) == 0) {
        pane->ClearSelection(1);
        info->Reset();
        ShowEngineCode(cmd, engine->GetResultCode());
        return 0;
    }
    run.holdsLock = true;
    cmd.OpenSink();
    if (plat::UiStatus* status = cmd.Services().status) {
        status->WaitCursor(1);
        run.waitCursor = true;
    }
    const char* start = cmd.FileRunState() != nullptr ? "ファイル翻訳開始" : "翻訳開始";
    cmd.Host().SetProgress(run.frame, 0, 0, plat::Sjis(start), true, 3000);
    cmd.Host().AnimateIcon(run.frame, true);
    if (CmtBridgeManage* manage = cmd.Host().GetEngineManage()) {
        manage->SetAction(run.direction, cmd.FrameTarget(), 1);
        run.acting = true;
    }
    // The run goes from here: its first step lets the user's input in, and
    // a stop given then finds the run's commands live.
    SwitchTo(cmd, EcmdTrsStateKind::kSkip);
    // On 0 the state is left as doTranslateOne set it, as the run may wait in Skip or be
    // finishing; switching to Conduct would then read an answer that was never requested.
    const int result = doTranslateOne(cmd);
    if (result != 0) {
        SwitchTo(cmd, EcmdTrsStateKind::kConduct);
        ShowProgress(cmd);
    }
    return result;
}

int CcmdTrsStateDone::DoDone(CcmdTrs& cmd) {
    DcmdTrsRunInfo* info = cmd.GetRunInfo();
    if (info == nullptr) {
        return 0;
    }
    DcmdTrsFrameRun& run = cmd.Run();
    CtraceApi::TraceInfo(__FILE__, __LINE__, 3);
    CtraceApi::TraceFile(plat::Sjis("CcmdTrsStateDone::DoDone() 翻訳終了 Flag = %x Type = %d"),
                         info->flags, run.direction);
    // A run that is idle, stopped or without a current sentence gets no end message and no caret
    // move, only a reset.
    if (!info->IsBusy() || (info->flags & DcmdTrsRunInfo::kStopRequested) != 0 ||
        info->current == 0) {
        info->Reset();
        return 0;
    }
    if (CeditNEditBase* pane = cmd.Pane()) {
        pane->ClearSelection(0);
        const nstore::ListMode mode = pane->GetSentMode();
        // The caret moves only when the run reached its last sentence. After a longer run it goes
        // to the start of the first sentence.
        if (mode == nstore::ListMode::kSentences && info->current >= info->last) {
            int offset = 0;
            if (info->first == info->last && run.caretSentence == info->first) {
                const int length = cmd.Store()->GetTextLength(info->first, run.caretSide, mode);
                // The text on the caret's side may be shorter than before: a saved offset of 12 in
                // a text of 9 becomes 9. A negative length counts as 0, which keeps the clamp's
                // bounds in order.
                offset = std::clamp(run.caretOffset, 0, std::max(length, 0));
            }
            pane->SetCaretPos({.sentence = info->first, .offset = offset, .side = run.caretSide},
                              mode);
            pane->EnsureCaretVisible();
        }
        pane->RedrawRows(0, 1, -1, nreason::kSource);
    }
    cmd.UnlockEngine("CcmdTrsStateDone::DoDone()");
    cmd.EndAction();
    CmtBridgeManage* manage = cmd.Host().GetEngineManage();
    if (manage != nullptr && !manage->IsActivate(run.direction, cmd.FrameTarget())) {
        // The window lost the engine to another while it ran: now that the
        // run is over it lets the connection go.
        manage->DisConnect(cmd.FrameTarget());
    }
    // Comes last, so that the end message and the search follow the unlocking and do not hold up
    // the engine.
    return CcmdTrsState::DoDone(cmd);
}

// A run can still be busy in this state: Advance switches to Done when it posts the last
// completion, and a stop may come before that completion does. With no run going there is nothing
// to stop, which counts as success.
int CcmdTrsStateDone::DoStop(CcmdTrs& cmd) {
    DcmdTrsRunInfo* info = cmd.GetRunInfo();
    if (info == nullptr || !info->IsBusy()) {
        return 1;
    }
    CtraceApi::TraceInfo(__FILE__, __LINE__, 3);
    CtraceApi::TraceFile("CcmdTrsStateDone::DoStop()");
    info->flags |= DcmdTrsRunInfo::kStopRequested;
    return StopNow(cmd);
}
