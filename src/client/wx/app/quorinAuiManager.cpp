#include "client/wx/app/quorinAuiManager.h"

#include <wx/wupdlock.h>

CquorinAuiManager::CquorinAuiManager() {
    // Bound handlers come before the class's own, which then never runs.
    Bind(wxEVT_SIZE, &CquorinAuiManager::OnSizePaintLater, this);
}

void CquorinAuiManager::OnSizePaintLater(wxSizeEvent& event) {
    wxWindow* frame = GetManagedWindow();
    if (frame == nullptr) {
        event.Skip();
        return;
    }
    {
        // Frozen, the window's immediate paint only marks it for the next
        // frame, which paints what the last layout placed.
        wxWindowUpdateLocker paintLater(frame);
        wxAuiManager::OnSize(event);
    }
    // The event goes on to the window's own handlers, past the manager's
    // (the window hides that call from code that should go through the
    // manager first), and ends there.
    static_cast<wxEvtHandler*>(frame)->ProcessEventLocally(event);
    event.Skip(false);
}
