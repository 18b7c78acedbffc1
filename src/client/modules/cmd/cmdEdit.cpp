#include "client/modules/cmd/cmdEdit.h"

#include "client/modules/cmd/cmdFamily.h"

int CcmdEdit::Execute(int commandId, void*) {
    return NotHandled(EcmdFamily::kEdit, commandId);
}
