/*
 * Picks the message for a search's answer and displays it if there is one. Complete reverses the
 * negation made by SequenceOf: code -3 travels as 3 and is read back as -3.
 */
#include "client/modules/trm/trmSearchFailure.h"

#include "client/modules/trm/trmHost.h"
#include "client/modules/trm/trmMessages.h"
#include "components/msgdesk/msgApi.h"
#include "components/pellum400/pellumApi.h"
#include "platform/codePage.h"

const char* TrmSearchFailureMessage(int code) {
    return code == pellum400::kLibraryFailed ? kTrmMsgSearchFailed : nullptr;
}

void CtrmSearchFailureSink::Complete(std::uint32_t sequence) {
    if (const char* message = TrmSearchFailureMessage(-static_cast<int>(sequence))) {
        host_.GetMsgApi().Display(kMsgStyleFailure, plat::Sjis(message));
    }
}
