// The command object of the translation commands: starting, stepping and
// stopping a run, the run states of the windows, sentence locks, option runs,
// the synchronous translation the translation memory asks for, and the
// translation dialogs. Its factory gives it the frame of the editor pane the
// factory belongs to (multi-server mode), or none.
#pragma once

#include "client/modules/cmd/cmdFactory.h"

class CquorinEditApi;

class CcmdTrs : public CcmdBase {
  public:
    explicit CcmdTrs(CquorinChildFrameApi* frame) : CcmdBase(frame) {}

    int Execute(int commandId, void* param) override;
    // Whether a run is in progress for the command's frame.
    int IsBusy(int commandId) override;
};

class CcmdTrsFactory : public CcmdFactory {
  public:
    // edit: the pane whose frame every command works on; null for the
    // application's active child frame.
    explicit CcmdTrsFactory(CquorinEditApi* edit) : m_pEdit(edit) {}

    std::unique_ptr<CcmdBase> Create() override;

  private:
    CquorinEditApi* m_pEdit;
};
