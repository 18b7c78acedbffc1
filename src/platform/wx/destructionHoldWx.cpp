#include "platform/wx/destructionHoldWx.h"

#include <wx/log.h>
#include <wx/window.h>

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
        // The deletions put off meanwhile come in the next pass.
        wxWakeUpIdle();
    }
}

bool DestructionHold::IsOn() {
    return g_holds > 0;
}

bool DestructionHoldApp::ProcessIdle() {
    if (!DestructionHold::IsOn()) {
        return SlicedPendingEventsApp::ProcessIdle();
    }
    // The toolkit's pass deletes the scheduled windows in the middle of it,
    // so a held pass is the same pass without that step: the application and
    // the windows that stay still get their idle events (the frame's title,
    // its menus' states), whatever loop the hold's call runs.
    wxIdleEvent appEvent;
    appEvent.SetEventObject(this);
    ProcessEvent(appEvent);
    wxLog::FlushActive();
    bool more = appEvent.MoreRequested();
    wxIdleEvent windowEvent;
    for (wxWindow* window : wxTopLevelWindows) {
        if (!wxPendingDelete.Member(window) && window->SendIdleEvents(windowEvent)) {
            more = true;
        }
    }
    wxUpdateUIEvent::ResetUpdateTime();
    // The scheduled windows wait for the next pass after the hold ends, which
    // the hold's end asks for.
    return more;
}

}  // namespace platwx
