#include "platform/wx/destructionHoldWx.h"

namespace platwx {

namespace {

// Holds and idle passes are the user-interface thread's.
int g_holds = 0;

}  // namespace

DestructionHold::DestructionHold() {
    ++g_holds;
}

DestructionHold::~DestructionHold() {
    if (--g_holds == 0) {
        // The pass skipped meanwhile comes now.
        wxWakeUpIdle();
    }
}

bool DestructionHold::IsOn() {
    return g_holds > 0;
}

bool DestructionHoldApp::ProcessIdle() {
    // The whole pass waits, since the toolkit's pass deletes the scheduled
    // windows as part of it.
    if (DestructionHold::IsOn()) {
        return false;
    }
    return SlicedPendingEventsApp::ProcessIdle();
}

}  // namespace platwx
