// The command object of the edit commands: clipboard, undo, select all, pre-processed paste,
// thesaurus, original sentence, alternative interpretations, equivalents and learning, terminology
// and bookmarks. A CcmdFactory of the family makes one per command.
#pragma once

#include "client/modules/cmd/cmdFactory.h"

class CcmdEdit : public CcmdBase {
  public:
    int Execute(int commandId, void* param) override;
};

class CcmdEditFactory : public CcmdFamilyFactory<CcmdEdit> {};
