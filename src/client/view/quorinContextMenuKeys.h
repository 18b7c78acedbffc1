// The editor's context menus show the user's keys as the frames' menus do:
// each command's first key after a tab in its item text, pop-ups included.
#pragma once

#include <vector>

#include "client/modules/edit/pane/editNMenuItem.h"

class CquorinOptionServices;

// Leaves the items as they are while the keyboard-shortcut manager
// (services) is missing or not ready.
void AddQuorinMenuKeys(const CquorinOptionServices* services, std::vector<DeditMenuItem>& items);
