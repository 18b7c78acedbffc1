// The state of a window's run between two sentences: the posted completion
// translates the current sentence; a stop stops at once.
#pragma once

#include "client/modules/cmd/trs/cmdTrsState.h"

class CcmdTrsStateSkip : public CcmdTrsState {
  public:
    EcmdTrsStateKind Kind() const override { return EcmdTrsStateKind::kSkip; }
    const char* ClassName() const override { return "CcmdTrsStateSkip"; }
    int DoDone(CcmdTrs& cmd) override;
    int DoStop(CcmdTrs& cmd) override;
};
