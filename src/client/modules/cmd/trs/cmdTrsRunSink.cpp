/*
 * Passes a completion the run awaits to a CcmdTrs made for its window, then calls
 * EndRunWaitCursor; a number it does not await is dropped.
 */
#include "client/modules/cmd/trs/cmdTrsRunSink.h"

#include "client/modules/cmd/cmdContext.h"
#include "client/modules/cmd/trs/cmdTrs.h"
#include "client/modules/cmd/trs/cmdTrsHost.h"

void CcmdTrsRunSink::Complete(std::uint32_t sequence) {
    if (run_ == nullptr || !run_->Awaits(sequence)) {
        return;
    }
    CcmdTrs(DcmdContext{services_, run_->frame}).Complete(*run_, sequence);
    if (services_ != nullptr && services_->trs != nullptr) {
        services_->trs->EndRunWaitCursor();
    }
}
