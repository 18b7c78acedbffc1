// GTK's calls found in the running process: GTK comes loaded with the
// toolkit, and the program is built without GTK's headers to link them by.
#pragma once

#include <dlfcn.h>

namespace platwx {

// The call of that name, or null when the process has none.
template <typename Fn>
Fn LoadedGtkCall(const char* name) {
    return reinterpret_cast<Fn>(dlsym(RTLD_DEFAULT, name));
}

}  // namespace platwx
