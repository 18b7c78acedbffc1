#include "client/modules/cmd/cmdFactory.h"

void CcmdFactory::Execute(int commandId, void* param) {
    if (std::unique_ptr<CcmdBase> command = Create()) {
        command->Execute(commandId, param);
    }
}

int CcmdFactory::GetState(int commandId) {
    std::unique_ptr<CcmdBase> command = Create();
    return command != nullptr ? command->IsBusy(commandId) : 1;
}
