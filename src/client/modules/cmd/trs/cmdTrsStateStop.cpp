/*
 * Ends a run that is stopping: first whatever is still working on the sentence is broken off, then
 * the lock, status line, watchdog and action are released, and last the state becomes Done. Each
 * cleanup step runs whether or not the break succeeded.
 */
#include "client/modules/cmd/trs/cmdTrsStateStop.h"

#include "client/modules/cmd/trs/cmdTrs.h"
#include "client/modules/cmd/trs/cmdTrsHost.h"
#include "client/modules/cmd/trs/cmdTrsMemory.h"
#include "client/modules/cmd/trs/cmdTrsRunInfo.h"
#include "client/modules/edit/pane/editNEditBase.h"
#include "components/msgdesk/traceApi.h"
#include "components/mtbridge/mtBridgeBase.h"
#include "components/mtbridge/mtBridgeManage.h"
#include "platform/codePage.h"

int CcmdTrsStateStop::DoStop(CcmdTrs& cmd) {
    DcmdTrsRunInfo* info = cmd.GetRunInfo();
    DcmdTrsFrameRun& run = cmd.Run();
    CmtBridgeBase* engine = cmd.GetEngine();
    const bool fromMemory = info != nullptr && (info->flags & DcmdTrsRunInfo::kFromMemory) != 0;
    if (fromMemory) {
        if (CcmdTrsMemory* memory = cmd.Host().GetMemory()) {
            memory->Stop();
        }
    } else if (run.requestPending && run.holdsLock && engine != nullptr) {
        // The break goes out while this run still holds the engine's lock, so it has to come
        // before UnlockEngine. A zero return is traced and shown, but does not hold up the
        // cleanup.
        if (engine->Request(eRequestTypeBreakTranslate, nullptr) == 0) {
            const int code = engine->GetResultCode();
            CtraceApi::TraceInfo(__FILE__, __LINE__, 1);
            CtraceApi::TraceFile(
                "CcmdTrsStateStop::DoStop() eRequestTypeBreakTranslate Error Result=%d", code);
            ShowEngineCode(cmd, code);
        }
    }
    run.requestPending = false;
    cmd.UnlockEngine("CcmdTrsStateStop::DoStop()");
    ClearStatusLine(cmd);
    cmd.StopWatchdog();
    cmd.EndAction();
    if (CeditNEditBase* pane = cmd.Pane()) {
        pane->ClearSelection(0);
        pane->RedrawRows(0, 1, -1, nreason::kSource);
    }
    CmtBridgeManage* manage = cmd.Host().GetEngineManage();
    if (manage != nullptr && !manage->IsActivate(run.direction, cmd.FrameTarget())) {
        CtraceApi::TraceInfo(__FILE__, __LINE__, 3);
        CtraceApi::TraceFile(plat::Sjis("CcmdTrsStateStop::DoStop() 切断処理 ID=%d"), run.runId);
        manage->DisConnect(cmd.FrameTarget());
    }
    // The file of the run is closed before the switch, so Done is entered with nothing of this run
    // left open.
    cmd.EndFileOfRun(true);
    SwitchTo(cmd, EcmdTrsStateKind::kDone);
    return CcmdTrsState::DoStop(cmd);
}
