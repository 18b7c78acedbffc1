// The idle state of a window's run: a run command starts a run here, the
// completion after the last sentence ends it here, and a stop while a run
// is finishing is passed on to the Stop state. A stop while idle does
// nothing.
#pragma once

#include "client/modules/cmd/trs/cmdTrsState.h"

class CcmdTrsStateDone : public CcmdTrsState {
  public:
    EcmdTrsStateKind Kind() const override { return EcmdTrsStateKind::kDone; }
    const char* ClassName() const override { return "CcmdTrsStateDone"; }
    // Starts a run over the range the command id names and translates the
    // first sentence; 0 when nothing could start.
    int DoConduct(CcmdTrs& cmd) override;
    int DoDone(CcmdTrs& cmd) override;
    int DoStop(CcmdTrs& cmd) override;

    // The option code of an option-run command id; -1 for a plain run.
    static int OptionCodeOf(int commandId);
};
