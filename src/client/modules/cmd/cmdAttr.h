// The command object of the phrase-attribute commands: set, re-kind and release phrases, and the
// phrase collection. A CcmdFactory of the family makes one per command.
#pragma once

#include "client/modules/cmd/cmdFactory.h"

class CcmdAttr : public CcmdBase {
  public:
    int Execute(int commandId, void* param) override;
};

class CcmdAttrFactory : public CcmdFamilyFactory<CcmdAttr> {};
