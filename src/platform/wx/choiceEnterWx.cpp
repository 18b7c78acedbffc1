#include "platform/wx/choiceEnterWx.h"

#include <glib-object.h>
#include <wx/toplevel.h>

namespace {

// Whether widget is the button GTK puts inside a choice list (a GtkComboBox)
// to show the choice and open the list.
bool IsChoiceListButton(GObject* widget) {
    const GType button = g_type_from_name("GtkToggleButton");
    const GType combo = g_type_from_name("GtkComboBox");
    if (button == 0 || combo == 0 || !g_type_is_a(G_OBJECT_TYPE(widget), button)) {
        return false;
    }
    GObject* ancestor = nullptr;
    g_object_get(widget, "parent", &ancestor, nullptr);
    while (ancestor != nullptr && !g_type_is_a(G_OBJECT_TYPE(ancestor), combo)) {
        GObject* next = nullptr;
        g_object_get(ancestor, "parent", &next, nullptr);
        g_object_unref(ancestor);
        ancestor = next;
    }
    if (ancestor == nullptr) {
        return false;
    }
    g_object_unref(ancestor);
    return true;
}

// Without a default button the list keeps Enter, the only key it is then
// given for.
void OnGtkSetFocus(GObject* /*window*/, GObject* focus, gpointer data) {
    if (focus == nullptr || !IsChoiceListButton(focus)) {
        return;
    }
    const auto* window = static_cast<const wxTopLevelWindow*>(data);
    const gboolean receivesDefault = window->GetDefaultItem() == nullptr ? TRUE : FALSE;
    g_object_set(focus, "receives-default", receivesDefault, nullptr);
}

}  // namespace

namespace platwx {

ChoiceEnterToDefault::ChoiceEnterToDefault(wxTopLevelWindow& window) : window_(window) {
    g_signal_connect(window_.GetHandle(), "set-focus", G_CALLBACK(OnGtkSetFocus), &window_);
}

ChoiceEnterToDefault::~ChoiceEnterToDefault() {
    g_signal_handlers_disconnect_by_data(window_.GetHandle(), &window_);
}

}  // namespace platwx
