/*
 * Passes the command ids it is given to NotHandled under the tool family.
 */
#include "client/modules/cmd/cmdTool.h"

#include "client/modules/cmd/cmdFamily.h"

int CcmdTool::Execute(int commandId, void*) {
    return NotHandled(EcmdFamily::kTool, commandId);
}
