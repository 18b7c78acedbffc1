#include "platform/wx/openMenusWx.h"

#include <glib-object.h>

#include <vector>

#include "platform/wx/gtkCallWx.h"
#include "platform/wx/shownToplevelsWx.h"

namespace platwx {

namespace {

// The shown menus: each sits alone in a pop-up window of its own among the
// toolkit's top-level windows.
std::vector<GObject*> ShownMenus() {
    using BinChild = GObject* (*)(GObject*);
    static const auto binChild = LoadedGtkCall<BinChild>("gtk_bin_get_child");
    const GType menuType = g_type_from_name("GtkMenu");
    std::vector<GObject*> menus;
    if (binChild == nullptr || menuType == 0) {
        return menus;
    }
    for (GObject* window : ShownToplevels()) {
        GObject* child = binChild(window);
        if (child != nullptr && g_type_is_a(G_OBJECT_TYPE(child), menuType)) {
            menus.push_back(child);
        }
    }
    return menus;
}

}  // namespace

bool IsMenuOpen() {
    return !ShownMenus().empty();
}

bool CancelOpenMenus() {
    using Cancel = void (*)(GObject*);
    static const auto cancel = LoadedGtkCall<Cancel>("gtk_menu_shell_cancel");
    const std::vector<GObject*> menus = ShownMenus();
    // Held: closing one menu may let go of another.
    for (GObject* menu : menus) {
        g_object_ref(menu);
    }
    for (GObject* menu : menus) {
        if (cancel != nullptr) {
            cancel(menu);
        }
        g_object_unref(menu);
    }
    return !menus.empty();
}

}  // namespace platwx
