// The command object of the tool commands: script runs, English check, syntax analysis,
// unknown-word and word-occurrence lists. A CcmdFactory of the family makes one per command.
#pragma once

#include "client/modules/cmd/cmdFactory.h"

class CcmdTool : public CcmdBase {
  public:
    int Execute(int commandId, void* param) override;
};

class CcmdToolFactory : public CcmdFamilyFactory<CcmdTool> {};
