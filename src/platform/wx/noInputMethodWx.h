// A window that takes no text, such as a list chosen from by keys: it gets no
// input method. The toolkit gives every window it draws a context of the
// desktop's input method, which the method's module then hands every key
// while the window has the focus, the keys of a menu opened over it too:
// with Japanese input on, a menu's letter went to the window's search as
// composed text, and the menu never saw it.
#pragma once

#include <wx/window.h>

namespace platwx {

// The window and the windows inside it, now and after each realization
// (the toolkit makes a new context as it realizes a window).
void TakeNoInputMethod(wxWindow& window);

}  // namespace platwx
