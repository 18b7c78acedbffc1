/*
 * Translates one sentence per completion, then switches to Conduct unless doTranslateOne returned
 * 0; a stop ends through StopNow.
 */
#include "client/modules/cmd/trs/cmdTrsStateSkip.h"

#include "client/modules/cmd/trs/cmdTrs.h"

int CcmdTrsStateSkip::DoDone(CcmdTrs& cmd) {
    ShowProgress(cmd);
    const int result = doTranslateOne(cmd);
    if (result == 0) {
        return 0;
    }
    SwitchTo(cmd, EcmdTrsStateKind::kConduct);
    return ShowProgress(cmd);
}

int CcmdTrsStateSkip::DoStop(CcmdTrs& cmd) {
    return StopNow(cmd);
}
