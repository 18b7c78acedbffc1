// The command object of the dictionary commands: look-up, registration, bulk registration,
// conversion, source output, technical-dictionary auto-selection and the user-dictionary browser. A
// CcmdFactory of the family makes one per command.
#pragma once

#include "client/modules/cmd/cmdFactory.h"

class CcmdTdic : public CcmdBase {
  public:
    int Execute(int commandId, void* param) override;
};

class CcmdTdicFactory : public CcmdFamilyFactory<CcmdTdic> {};
