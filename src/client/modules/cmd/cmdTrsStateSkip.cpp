/*
 * Translates one sentence when the previous step is done, then hands the run on to the conduct
 * state; a stop posts the stop first and moves to the stop state.
 */
#include "client/modules/cmd/cmdTrsStateSkip.h"

#include "client/modules/cmd/cmdTrs.h"
#include "components/msgdesk/traceApi.h"

int CcmdTrsStateSkip::DoDone(CcmdTrs& cmd) {
    CtraceApi::TraceInfo(__FILE__, __LINE__, 3);
    CtraceApi::TraceFile("***CcmdTrsStateSkip::DoDone()");
    ShowProgress(cmd);
    const int result = doTranslateOne(cmd);
    // A result of 0 leaves the run in this state; another result moves it on and shows progress
    // again.
    if (result == 0) {
        return 0;
    }
    SwitchTo(cmd, EcmdTrsStateKind::kConduct);
    return ShowProgress(cmd);
}

int CcmdTrsStateSkip::DoStop(CcmdTrs& cmd) {
    cmd.PostStop();
    SwitchTo(cmd, EcmdTrsStateKind::kStop);
    return CcmdTrsState::DoStop(cmd);
}
