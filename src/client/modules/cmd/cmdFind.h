// The command object of the find commands: find, find next and previous, replace, unknown words,
// jump to a sentence, marked sentences and web search. A CcmdFactory of the family makes one per
// command.
#pragma once

#include "client/modules/cmd/cmdFactory.h"

class CcmdFind : public CcmdBase {
  public:
    int Execute(int commandId, void* param) override;
};

class CcmdFindFactory : public CcmdFamilyFactory<CcmdFind> {};
