// Commands of a dialog's buttons that open windows of their own.
//
// A button pressed by its mnemonic key (Alt+letter) is still being
// activated by GTK when its click is sent: GTK holds the keyboard grab of
// the activation, and a modal window whose loop starts inside that click
// stays undrawn and takes no keys. The command therefore runs from the
// event loop once the click has ended.
#pragma once

#include <wx/event.h>

#include <functional>

namespace platwx {

// Runs command after the click of the button (or the menu item) id of
// window has ended. Nothing runs once the window is gone.
void BindAfterClick(wxEvtHandler& window, int id, std::function<void()> command);

}  // namespace platwx
