// The toolkit's top-level windows shown on the screen, among them those of
// loops the program did not start (menus, the web engine's print dialog).
#pragma once

#include <glib-object.h>

#include <vector>

namespace platwx {

// The shown top-level GTK windows (not held).
std::vector<GObject*> ShownToplevels();

}  // namespace platwx
