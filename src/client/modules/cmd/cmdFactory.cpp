/*
 * Makes a fresh command for each call; the unique_ptr deletes it on return, so nothing carries
 * over.
 */
#include "client/modules/cmd/cmdFactory.h"

void CcmdFactory::Execute(int commandId, const DcmdArgs& args) {
    if (std::unique_ptr<CcmdBase> command = Create()) {
        command->Run(commandId, args);
    }
}

int CcmdFactory::GetState(int commandId) {
    std::unique_ptr<CcmdBase> command = Create();
    return command != nullptr ? command->IsBusy(commandId) : 1;
}
