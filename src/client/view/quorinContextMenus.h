// The items of the editor pane's context menus: the text-column menus of
// each direction (700, 701) and the option-translation menus (818, 819).
// Labels are Shift-JIS; an id of 0 is a separator, a row with children a
// submenu.
#pragma once

#include <vector>

#include "client/modules/edit/pane/editNMenuItem.h"

struct DquorinContextMenu;

// The items of the menu resource; empty for an unknown menu.
std::vector<DeditMenuItem> QuorinContextMenuItems(int menu);
// The menu the pane decided on: its removed items left out, its disabled
// ones disabled.
std::vector<DeditMenuItem> QuorinContextMenu(const DquorinContextMenu& state);
