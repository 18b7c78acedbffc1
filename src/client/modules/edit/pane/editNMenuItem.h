// One item of a menu that the program builds from data (a pane's context
// menu, the main window's menu bar): a label (Shift-JIS) and the command id
// it sends, a separator (id 0 without a label) or a submenu (children).
#pragma once

#include <string>
#include <vector>

enum class EeditMenuItemKind { kNormal, kCheck, kRadio };

struct DeditMenuItem {
    int id = 0;
    std::string label;
    std::vector<DeditMenuItem> children;
    bool enabled = true;
    EeditMenuItemKind kind = EeditMenuItemKind::kNormal;
};
