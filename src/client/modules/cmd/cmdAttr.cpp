/*
 * Passes each id to NotHandled, which answers kCmdNotHandled.
 */
#include "client/modules/cmd/cmdAttr.h"

#include "client/modules/cmd/cmdFamily.h"

int CcmdAttr::Execute(int commandId, void*) {
    return NotHandled(EcmdFamily::kAttr, commandId);
}
