// Whether a key press or a button press of the user's waits for the window,
// asked of the display's connection without taking anything from it: work
// that keeps the main loop from its events for a while (a translation run's
// step) ends sooner when it does. GDK's X11 backend only; false elsewhere.
#pragma once

namespace platwx {

bool UserInputWaits();

}  // namespace platwx
