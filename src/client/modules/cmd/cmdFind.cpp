/*
 * Passes the command ids it is given to NotHandled under the find family.
 */
#include "client/modules/cmd/cmdFind.h"

#include "client/modules/cmd/cmdFamily.h"

int CcmdFind::Execute(int commandId, void*) {
    return NotHandled(EcmdFamily::kFind, commandId);
}
