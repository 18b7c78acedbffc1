// The command object of the file commands: new windows, open, save as, insert, page set-up, file
// properties, the open, save and insert processes and the browser preview. A CcmdFactory of the
// family makes one per command.
#pragma once

#include "client/modules/cmd/cmdFactory.h"

class CcmdFile : public CcmdBase {
  public:
    int Execute(int commandId, void* param) override;
};

class CcmdFileFactory : public CcmdFamilyFactory<CcmdFile> {};
