/*
 * Packs a message and its two parameters into a queued wxThreadEvent, and unpacks them for the
 * handler.
 */
#include "platform/wx/registeredMessageEvent.h"

namespace plat {

void PostRegisteredMessage(wxEvtHandler* target, unsigned message, uintptr_t first, void* second) {
    auto* event = new wxThreadEvent(wxEVT_THREAD, static_cast<int>(message));
    event->SetExtraLong(static_cast<long>(first));
    event->SetPayload(second);
    // The queue takes ownership of the event, so nothing deletes it here.
    wxQueueEvent(target, event);
}

uintptr_t RegisteredMessageFirst(const wxThreadEvent& event) {
    return static_cast<uintptr_t>(event.GetExtraLong());
}

void* RegisteredMessageSecond(const wxThreadEvent& event) {
    return event.GetPayload<void*>();
}

}  // namespace plat
