// A window of the program as the memory library holds it. The window side
// hands the library its windows and gets them back in the library's notices
// and blocks; this side only passes them on and compares them, and only the
// window side uses one, once it has found it among its windows. The type is
// never defined: it keeps these values apart from every other pointer.
#pragma once

struct TrmWindow;

// A window as the library's C interface and its notices carry it, untyped.
inline const TrmWindow* TrmWindowOfLibrary(const void* window) {
    return static_cast<const TrmWindow*>(window);
}
