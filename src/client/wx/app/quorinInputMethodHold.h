// The desktop's input method in the main window's text boxes from their
// first use on, not from their making. The first box made loaded the input
// method's module and connected to its service (without a session bus, after
// trying to start one): about a tenth of the start, before the window could
// be shown. Nothing is typed before the window takes input, so the boxes made
// during the start begin with the toolkit's built-in method and each takes
// the desktop's one at its next use once the hold ends. An input method the
// user names in the environment (GTK_IM_MODULE) rules over the hold.
#pragma once

// From now on, text boxes made take the toolkit's built-in input method.
void HoldDesktopInputMethod();
// Text boxes take the desktop's input method again, each at its next use.
// Once: later calls do nothing.
void ReleaseDesktopInputMethod();
