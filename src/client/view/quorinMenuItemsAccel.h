// Menus built from data as the keyboard-shortcut manager reads and writes
// them: the editor's context menus, and the menus the manager names its
// commands from (the main window's bars, and for the document windows the
// text pop-up menu of their direction after the bar, since its phrase and
// target-word commands have no other menu).
#pragma once

#include <memory>
#include <vector>

#include "client/modules/edit/pane/editNMenuItem.h"

class CoptAccelMenuApi;

// The items as a menu of the manager; they must outlive it.
std::unique_ptr<CoptAccelMenuApi> QuorinMenuItemsAccel(std::vector<DeditMenuItem>& items);
// The manager's menu 610, 611 or 612; null for another id.
std::unique_ptr<CoptAccelMenuApi> QuorinAccelMenu(int menu);
