// The main window's menu bars as data. One table holds every menu item with
// the windows it belongs to; it gives the bar of the main window without a
// document (610), those of the English-to-Japanese and Japanese-to-English
// document windows (611, 612) and that of a web window (613). The window builds its bars from it,
// the keyboard-shortcut manager names its commands from it, and a test checks that every command
// reaches the user. Labels are Shift-JIS; the tops of a bar are submenus.
#pragma once

#include <vector>

#include "client/modules/edit/pane/editNMenuItem.h"

// Submenus the window fills when they open or as files are used; their
// items are not in the table.
inline constexpr int kQuorinMenuRecentFiles = -1;
inline constexpr int kQuorinMenuBookmarkCategories = -2;
inline constexpr int kQuorinMenuWebHistory = -3;

// The web window's bar; the other three are the keyboard-shortcut
// manager's menus 610, 611 and 612.
inline constexpr int kQuorinMenuWeb = 613;

// The bar of menu 610, 611, 612 or 613; empty for another id. Without sharing the
// sharing submenu is left out.
std::vector<DeditMenuItem> QuorinMenuBar(int menu, bool sharingAvailable);

// Commands whose work this version does not have yet: they stand on their
// menus and say so when chosen.
bool IsQuorinCommandUnavailable(int commandId);
