// The toolkit's menu bar of one of the menu table's bars (610, 611, 612).
#pragma once

#include <vector>

#include "client/modules/edit/pane/editNMenuItem.h"

class wxMenu;
class wxMenuBar;

struct DquorinMenuBarWx {
    wxMenuBar* bar = nullptr;
    // The submenus the window fills; null when the bar has none.
    wxMenu* recentFiles = nullptr;
    wxMenu* bookmarkCategories = nullptr;
    wxMenu* window = nullptr;
};

DquorinMenuBarWx BuildQuorinMenuBar(const std::vector<DeditMenuItem>& tops);
// One menu of items; the submenus the window fills are noted in filled.
wxMenu* BuildQuorinMenu(const std::vector<DeditMenuItem>& items, DquorinMenuBarWx* filled);
