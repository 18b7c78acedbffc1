// The items of the editor pane's context menus: the text-column menus of
// each direction (700, 701) and the option-translation menus (818, 819).
// Labels are Shift-JIS; an id of 0 is a separator, a row with children a
// submenu.
#pragma once

#include <string>
#include <vector>

struct DquorinMenuItem {
    int id = 0;
    std::string label;
    std::vector<DquorinMenuItem> children;
};

// The items of the menu resource; empty for an unknown menu.
std::vector<DquorinMenuItem> QuorinContextMenuItems(int menu);
