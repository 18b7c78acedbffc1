// The state of a window's run that is stopping: the second stop breaks the
// engine request or the memory lookup, gives the engine's lock back and
// tidies the window up; a completion that still arrives finishes the stop
// the same way.
#pragma once

#include "client/modules/cmd/trs/cmdTrsState.h"

class CcmdTrsStateStop : public CcmdTrsState {
  public:
    EcmdTrsStateKind Kind() const override { return EcmdTrsStateKind::kStop; }
    const char* ClassName() const override { return "CcmdTrsStateStop"; }
    int DoStop(CcmdTrs& cmd) override;
};
