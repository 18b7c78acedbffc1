// The command object of the find commands: find, find next and previous,
// replace, unknown words, jump to a sentence and the marked sentence. A
// CcmdFactory of the family makes one per command. The dialogs are opened
// through the find dialog host (find/findDialogHost.h).
#pragma once

#include "client/modules/cmd/cmdFactory.h"

class CeditNEditBase;

class CcmdFind : public CcmdFamilyBase<> {
  public:
    using CcmdFamilyBase::CcmdFamilyBase;
    int Execute(int commandId) override;

  private:
    // The active pane's core; null without a pane (a print preview).
    CeditNEditBase* GetPane() const;
    // Find (36004) and replace (36007): the dialog over the active pane,
    // with its search text, the direction's flags and the caret's side.
    int execSearchDialog(int commandId);
    int execFindNext(bool forward);
    int execUnknownWord();
    int execJumpSentence();
    int execGotoMarkedSentence();
    int execWebSearch();
};

class CcmdFindFactory : public CcmdFamilyFactory<CcmdFind> {
  public:
    using CcmdFamilyFactory::CcmdFamilyFactory;
};
