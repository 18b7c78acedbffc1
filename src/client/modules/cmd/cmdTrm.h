// The command object of the translation-memory commands: the current pair to the memory pane,
// confirming the pane's pair, registering one or many pairs. A CcmdFactory of the family makes one
// per command.
#pragma once

#include "client/modules/cmd/cmdFactory.h"

class CcmdTrm : public CcmdBase {
  public:
    int Execute(int commandId, void* param) override;
};

class CcmdTrmFactory : public CcmdFamilyFactory<CcmdTrm> {};
