// One item of a context menu that a pane asks its window to show: a label
// (Shift-JIS) and the command id it sends, a separator (id 0 without a
// label) or a submenu (children).
#pragma once

#include <string>
#include <vector>

struct DeditMenuItem {
    int id = 0;
    std::string label;
    std::vector<DeditMenuItem> children;
    bool enabled = true;
};
