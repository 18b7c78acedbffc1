#include "client/modules/cmd/cmdFile.h"

#include "client/modules/cmd/cmdFamily.h"

int CcmdFile::Execute(int commandId, void*) {
    // A file command works on the frame that was active when it started,
    // whatever window the user activates while its dialogs are open.
    PinFrame();
    return NotHandled(EcmdFamily::kFile, commandId);
}
