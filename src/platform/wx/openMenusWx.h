// The menus open on the screen: a context menu runs a loop of its own until
// it closes, and the menu bar's and lists' menus hold the pointer. Requests
// of other processes wait while one is open, and a request to end the
// program closes them first, as Escape would.
#pragma once

namespace platwx {

// True while any menu of the program is shown.
bool IsMenuOpen();

// Closes every open menu as Escape does (nothing is chosen); false when none
// was open.
bool CancelOpenMenus();

}  // namespace platwx
