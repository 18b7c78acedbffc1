// How the library's notifications reach the program's windows. The library
// is a module of its own: the program's event types and its registry of
// message identifiers are not shared with it, so a notification travels as
// the toolkit's own thread event, known by the registered message's name as
// registered messages are: wxEVT_THREAD with the name as its string, the
// first parameter as its extra long and the second, a pointer of this
// process, as its payload. The program turns it into its own event
// (client/modules/trm/wx). Header only: the program reads the format without
// linking the library.
#pragma once

#include <wx/event.h>

#include <cstdint>
#include <string_view>

namespace pellum {

inline constexpr const char* kTmSearchNotifyName = "WM_TMEM_SEARCH_NOTIFY";

// Queues the notification on the target; any thread may call it.
inline void TmPostLibraryEvent(wxEvtHandler& target, const char* name, uintptr_t first,
                               void* second) {
    auto* event = new wxThreadEvent(wxEVT_THREAD);
    event->SetString(name);
    event->SetExtraLong(static_cast<long>(first));
    event->SetPayload(second);
    wxQueueEvent(&target, event);
}

// True when the event is the named notification; then its parameters.
inline bool TmReadLibraryEvent(const wxThreadEvent& event, std::string_view name, uintptr_t* first,
                               void** second) {
    if (event.GetString().utf8_string() != name) {
        return false;
    }
    *first = static_cast<uintptr_t>(event.GetExtraLong());
    *second = event.GetPayload<void*>();
    return true;
}

}  // namespace pellum
