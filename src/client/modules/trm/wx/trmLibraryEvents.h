// The translation-memory library's notifications in the program's own
// events: the library posts them to the main frame as named thread events
// (components/pellum400/wx/tmLibraryEvent.h); once the frame forwards them,
// they reach its handler of QUORIN_EVT_TMEM_SEARCH_NOTIFY with their two
// parameters, on the user-interface thread. The main frame calls this once,
// when it creates the translation-memory bar. Other thread events pass on.
#pragma once

#include <wx/event.h>

void TrmForwardLibraryEvents(wxEvtHandler& frame);
