/*
 * Asks GTK, through calls looked up by name once, for its top-level windows and keeps the visible
 * ones; the result is empty when either call is not found.
 */
#include "platform/wx/shownToplevelsWx.h"

#include "platform/wx/gtkCallWx.h"

namespace platwx {

std::vector<GObject*> ShownToplevels() {
    using ListToplevels = GList* (*)();
    using IsVisible = gboolean (*)(GObject*);
    static const auto listToplevels = LoadedGtkCall<ListToplevels>("gtk_window_list_toplevels");
    static const auto isVisible = LoadedGtkCall<IsVisible>("gtk_widget_get_visible");
    std::vector<GObject*> shown;
    if (listToplevels == nullptr || isVisible == nullptr) {
        return shown;
    }
    GList* toplevels = listToplevels();
    for (GList* node = toplevels; node != nullptr; node = node->next) {
        auto* window = static_cast<GObject*>(node->data);
        if (isVisible(window)) {
            shown.push_back(window);
        }
    }
    // The caller owns the list's nodes but holds no reference to the windows, so only the nodes
    // are freed.
    g_list_free(toplevels);
    return shown;
}

}  // namespace platwx
