#include "client/wx/app/quorinInputMethodHold.h"

#include <dlfcn.h>
#include <glib-object.h>

#include "components/msgdesk/traceApi.h"

namespace {

constexpr const char* kImModuleSetting = "gtk-im-module";
// The toolkit's own input method, which needs no module.
constexpr const char* kBuiltInMethod = "gtk-im-context-simple";

// GTK's settings calls, found in the toolkit's library the program runs on:
// the program builds without GTK's headers.
using SettingsGetDefault = GObject* (*)();
using SettingsResetProperty = void (*)(GObject*, const char*);

template <class Call>
Call GtkCall(const char* name) {
    return reinterpret_cast<Call>(dlsym(RTLD_DEFAULT, name));
}

GObject* Settings() {
    const auto getDefault = GtkCall<SettingsGetDefault>("gtk_settings_get_default");
    return getDefault != nullptr ? getDefault() : nullptr;
}

bool g_held = false;

}  // namespace

void HoldDesktopInputMethod() {
    const auto reset = GtkCall<SettingsResetProperty>("gtk_settings_reset_property");
    GObject* settings = Settings();
    if (settings == nullptr || reset == nullptr) {
        // Without the release the hold would last: the boxes take the
        // desktop's method at their making, as they would without it.
        CtraceApi::TraceInfo(__FILE__, __LINE__, 4);
        CtraceApi::TraceFile("HoldDesktopInputMethod: the toolkit's settings calls are missing\n");
        return;
    }
    if (!g_held) {
        g_object_set(settings, kImModuleSetting, kBuiltInMethod, nullptr);
        g_held = true;
    }
}

void ReleaseDesktopInputMethod() {
    if (!g_held) {
        return;
    }
    // The setting follows the desktop's again; its change tells the boxes'
    // input contexts to choose anew at their next use.
    GtkCall<SettingsResetProperty>("gtk_settings_reset_property")(Settings(), kImModuleSetting);
    g_held = false;
}
