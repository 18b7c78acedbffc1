// Registered messages between windows of this process as toolkit events: a
// message posted to a window arrives there, on the user-interface thread, as
// a wxThreadEvent of type wxEVT_THREAD whose id is the message's identifier
// (plat::RegisterMessage), with the first parameter in GetExtraLong and the
// second, a pointer of this process, as the payload (GetPayload<void*>).
// A window takes a message with
//   Bind(wxEVT_THREAD, handler, plat::RegisterMessage(name));
// Any thread may post.
#pragma once

#include <wx/event.h>

#include <cstdint>

namespace plat {

void PostRegisteredMessage(wxEvtHandler* target, unsigned message, uintptr_t first, void* second);
// The two parameters of such an event.
uintptr_t RegisteredMessageFirst(const wxThreadEvent& event);
void* RegisteredMessageSecond(const wxThreadEvent& event);

}  // namespace plat
