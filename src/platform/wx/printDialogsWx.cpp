#include "platform/wx/printDialogsWx.h"

#include <glib-object.h>

#include "platform/wx/shownToplevelsWx.h"

namespace platwx {

bool CancelPrintDialogs() {
    // GTK's answer of the dialog's Cancel button.
    constexpr int kGtkResponseCancel = -6;
    const GType printDialog = g_type_from_name("GtkPrintUnixDialog");
    if (printDialog == 0) {
        return false;  // none was ever made
    }
    bool cancelled = false;
    for (GObject* window : ShownToplevels()) {
        if (g_type_is_a(G_OBJECT_TYPE(window), printDialog)) {
            g_signal_emit_by_name(window, "response", kGtkResponseCancel);
            cancelled = true;
        }
    }
    return cancelled;
}

}  // namespace platwx
