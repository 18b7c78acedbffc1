#include "platform/wx/pendingEventSliceWx.h"

#include <wx/thread.h>

namespace platwx {

void SlicedPendingEventsApp::ProcessPendingEvents() {
    if (!m_bDoPendingEventProcessing) {
        return;
    }
    const auto until = std::chrono::steady_clock::now() + kSlice;
    for (;;) {
        wxEvtHandler* next = nullptr;
        {
            wxCriticalSectionLocker lock(m_handlersWithPendingEventsLocker);
            if (!m_handlersWithPendingEvents.IsEmpty()) {
                next = m_handlersWithPendingEvents[0];
            }
        }
        if (next == nullptr) {
            break;
        }
        // One event of that handler; a handler left with none leaves the
        // list, and one that posts again goes to its end, so handlers take
        // turns.
        next->ProcessPendingEvents();
        if (std::chrono::steady_clock::now() >= until) {
            break;
        }
    }
    // Handlers whose events a selective yield held back were set aside;
    // they go back for the next drain.
    wxCriticalSectionLocker lock(m_handlersWithPendingEventsLocker);
    WX_APPEND_ARRAY(m_handlersWithPendingEvents, m_handlersWithPendingDelayedEvents);
    m_handlersWithPendingDelayedEvents.Clear();
}

}  // namespace platwx
