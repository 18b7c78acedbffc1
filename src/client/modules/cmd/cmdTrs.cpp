#include "client/modules/cmd/cmdTrs.h"

#include "client/modules/cmd/cmdFamily.h"
#include "client/quorinEditApi.h"

int CcmdTrs::Execute(int commandId, void*) {
    return NotHandled(EcmdFamily::kTrs, commandId);
}

// Only a run state, an annotation or a reverse translation makes a frame
// busy; none of them can start in this build, so no frame is translating.
int CcmdTrs::IsBusy(int) {
    return 0;
}

std::unique_ptr<CcmdBase> CcmdTrsFactory::Create() {
    CquorinChildFrameApi* frame = m_pEdit != nullptr ? m_pEdit->GetParentChildFrame() : nullptr;
    return std::unique_ptr<CcmdBase>(new (std::nothrow) CcmdTrs(frame));
}
