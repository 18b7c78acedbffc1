// The program's windows as the memory library holds them, and back.
#pragma once

#include <wx/window.h>

#include "client/modules/trm/trmWindow.h"

inline TrmWindow* TrmWindowOf(wxWindow* window) {
    return reinterpret_cast<TrmWindow*>(window);
}

// Only for a window the program has found among its own.
inline wxWindow* WxWindowOf(const TrmWindow* window) {
    return reinterpret_cast<wxWindow*>(const_cast<TrmWindow*>(window));
}
