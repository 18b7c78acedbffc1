// Keyboard focus that leaves the desktop's active window alone.
//
// On GTK, focusing a window whose frame is not the active one brings the
// frame to the front and activates it. The program does that on its own
// while the user works elsewhere (a sentence sent by a word processor's
// add-in opens and switches to the add-in's window), and the user would be
// taken away from the word processor at every sentence.
#pragma once

#include <wx/window.h>

namespace platwx {

// Gives window the focus within its frame: at once when the frame is the
// active one, else when the frame is next activated (the last window asked
// for then).
void FocusInFrame(wxWindow& window);

}  // namespace platwx
