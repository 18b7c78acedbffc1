/*
 * Lists fonts by building a fontconfig pattern for the script's language, asking for just the
 * properties needed and copying these into plain values. Both queries use the one configuration
 * loaded by the constructor. Patterns, object sets and font sets sit in unique_ptrs with their own
 * destroy functions, so the early returns free them. A failed step yields an empty list, not an
 * error.
 */
#include "client/modules/util/fontCatalogFc.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace {

using PatternPtr = std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)>;
using ObjectSetPtr = std::unique_ptr<FcObjectSet, decltype(&FcObjectSetDestroy)>;
using FontSetPtr = std::unique_ptr<FcFontSet, decltype(&FcFontSetDestroy)>;

const char* LanguageOf(EfontScript script) {
    return script == EfontScript::kJapanese ? "ja" : "en";
}

// The fonts matching the pattern with the listed properties; null when
// fontconfig could not answer.
FontSetPtr ListFonts(FcConfig* config, FcPattern* pattern, FcObjectSet* objects) {
    // FcFontList reads a null configuration as the process's current one, so without this test a
    // failed load would list fonts from there.
    if (config == nullptr) {
        return FontSetPtr(nullptr, FcFontSetDestroy);
    }
    return FontSetPtr(FcFontList(config, pattern, objects), FcFontSetDestroy);
}

PatternPtr PatternForScript(EfontScript script) {
    PatternPtr pattern(FcPatternCreate(), FcPatternDestroy);
    if (!pattern) {
        return pattern;
    }
    FcLangSet* languages = FcLangSetCreate();
    if (languages == nullptr) {
        return PatternPtr(nullptr, FcPatternDestroy);
    }
    FcLangSetAdd(languages, reinterpret_cast<const FcChar8*>(LanguageOf(script)));
    const bool added = FcPatternAddLangSet(pattern.get(), FC_LANG, languages) != FcFalse;
    // The pattern keeps its own copy of the language set, so this one is freed whether or not
    // adding it worked.
    FcLangSetDestroy(languages);
    if (!added) {
        return PatternPtr(nullptr, FcPatternDestroy);
    }
    return pattern;
}

}  // namespace

// This configuration is separate from the process's current one and belongs to this object, which
// releases it in the destructor.
CfontCatalogFc::CfontCatalogFc() : m_pConfig(FcInitLoadConfigAndFonts()) {}

CfontCatalogFc::~CfontCatalogFc() {
    if (m_pConfig != nullptr) {
        FcConfigDestroy(m_pConfig);
    }
}

std::vector<std::string> CfontCatalogFc::Families(EfontScript script) {
    std::vector<std::string> families;
    PatternPtr pattern = PatternForScript(script);
    ObjectSetPtr objects(FcObjectSetBuild(FC_FAMILY, nullptr), FcObjectSetDestroy);
    if (!pattern || !objects) {
        return families;
    }
    FontSetPtr fonts = ListFonts(m_pConfig, pattern.get(), objects.get());
    if (!fonts) {
        return families;
    }
    for (int i = 0; i < fonts->nfont; ++i) {
        FcChar8* family = nullptr;
        // Index 0 is the font's first family name. The string belongs to the pattern, so it is
        // copied before the font set is freed.
        if (FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &family) == FcResultMatch) {
            families.emplace_back(reinterpret_cast<const char*>(family));
        }
    }
    // Each style of a family is a font of its own, so names repeat. unique removes only
    // neighbours, hence the sort first.
    std::sort(families.begin(), families.end());
    families.erase(std::unique(families.begin(), families.end()), families.end());
    return families;
}

std::vector<DfontSizeEntry> CfontCatalogFc::Sizes(std::string_view family, EfontScript script) {
    std::vector<DfontSizeEntry> sizes;
    if (family.empty()) {
        return sizes;
    }
    PatternPtr pattern = PatternForScript(script);
    ObjectSetPtr objects(FcObjectSetBuild(FC_SCALABLE, FC_PIXEL_SIZE, nullptr), FcObjectSetDestroy);
    // A string_view need not end in a null character, which fontconfig's string functions rely on.
    const std::string name(family);
    if (!pattern || !objects ||
        FcPatternAddString(pattern.get(), FC_FAMILY,
                           reinterpret_cast<const FcChar8*>(name.c_str())) == FcFalse) {
        return sizes;
    }
    FontSetPtr fonts = ListFonts(m_pConfig, pattern.get(), objects.get());
    if (!fonts) {
        return sizes;
    }
    for (int i = 0; i < fonts->nfont; ++i) {
        FcBool scalable = FcFalse;
        double pixels = 0;
        DfontSizeEntry entry;
        // A scalable font keeps pixelHeight 0, since it has no fixed height. A bitmap font of 15.6
        // pixels is entered as 16, and a font that gives neither property is left out.
        if (FcPatternGetBool(fonts->fonts[i], FC_SCALABLE, 0, &scalable) == FcResultMatch &&
            scalable != FcFalse) {
            entry.scalable = true;
        } else if (FcPatternGetDouble(fonts->fonts[i], FC_PIXEL_SIZE, 0, &pixels) ==
                       FcResultMatch &&
                   pixels > 0) {
            entry.pixelHeight = static_cast<int>(std::lround(pixels));
        } else {
            continue;
        }
        sizes.push_back(entry);
    }
    return sizes;
}
