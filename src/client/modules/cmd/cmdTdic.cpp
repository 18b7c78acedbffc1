/*
 * Passes the command ids it is given to NotHandled under the dictionary family.
 */
#include "client/modules/cmd/cmdTdic.h"

#include "client/modules/cmd/cmdFamily.h"

int CcmdTdic::Execute(int commandId, void*) {
    return NotHandled(EcmdFamily::kTdic, commandId);
}
