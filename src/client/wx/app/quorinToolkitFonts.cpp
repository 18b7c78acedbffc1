#include "client/wx/app/quorinToolkitFonts.h"

#include <glib.h>

#include "platform/wx/gtkCallWx.h"

namespace {

using DefaultFontMap = void* (*)();
using ListFamilies = void (*)(void* fontMap, void*** families, int* count);

// The toolkit's font map (pango's), which starts reading the configuration
// when it is first asked for; null when the process has no such call.
void* ToolkitFontMap() {
    static const auto get =
        platwx::LoadedGtkCall<DefaultFontMap>("pango_cairo_font_map_get_default");
    return get != nullptr ? get() : nullptr;
}

// Listing the families waits until the toolkit has read the configuration.
void WaitForToolkitFonts() {
    static const auto list = platwx::LoadedGtkCall<ListFamilies>("pango_font_map_list_families");
    void* fontMap = ToolkitFontMap();
    if (list == nullptr || fontMap == nullptr) {
        return;
    }
    void** families = nullptr;
    int count = 0;
    list(fontMap, &families, &count);
    g_free(families);
}

}  // namespace

CquorinToolkitFonts::CquorinToolkitFonts() {
    ToolkitFontMap();
}

bool CquorinToolkitFonts::IsFamilyInstalled(std::string_view family) {
    WaitForToolkitFonts();
    return fontconfig_.IsFamilyInstalled(family);
}
