/*
 * Binds a handler to the frame's thread events that passes the library's search notice on as the
 * program's own message, with both parameters unchanged.
 */
#include "client/modules/trm/wx/trmLibraryEvents.h"

#include "client/wx/messages/quorinMessageEvent.h"
#include "components/pellum400/wx/tmLibraryEvent.h"

void TrmForwardLibraryEvents(wxEvtHandler& frame) {
    frame.Bind(wxEVT_THREAD, [&frame](wxThreadEvent& event) {
        uintptr_t first = 0;
        void* second = nullptr;
        if (!pellum::TmReadLibraryEvent(event, pellum::kTmSearchNotifyName, &first, &second)) {
            // Skip lets other handlers see thread events that are not this notice.
            event.Skip();
            return;
        }
        SendQuorinMessage(frame, EquorinMessage::kTmemSearchNotify, first,
                          reinterpret_cast<intptr_t>(second));
    });
}
