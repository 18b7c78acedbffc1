/*
 * Passes the command ids it is given to NotHandled under the translation-memory family.
 */
#include "client/modules/cmd/cmdTrm.h"

#include "client/modules/cmd/cmdFamily.h"

int CcmdTrm::Execute(int commandId, void*) {
    return NotHandled(EcmdFamily::kTrm, commandId);
}
