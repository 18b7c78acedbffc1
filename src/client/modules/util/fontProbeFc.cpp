/*
 * Converts the family name to UTF-8 and has fontconfig list the fonts that carry it; one match is
 * enough. Every failure on the way answers false.
 */
#include "client/modules/util/fontProbeFc.h"

#include <fontconfig/fontconfig.h>

#include <memory>
#include <string>

#include "platform/codePage.h"

bool CfontProbeFc::IsFamilyInstalled(std::string_view family) {
    size_t lost = 0;
    std::string utf8 = plat::Utf8FromSjis(family, &lost);
    // If characters were lost in the conversion, the search would be for a different name.
    if (family.empty() || lost != 0) {
        return false;
    }
    // The process's own configuration, which the toolkit's text layout
    // loads as well: loading a second one took about 20 ms of every start.
    if (FcInit() == FcFalse) {
        return false;
    }
    std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(FcPatternCreate(),
                                                                    FcPatternDestroy);
    std::unique_ptr<FcObjectSet, decltype(&FcObjectSetDestroy)> objects(
        FcObjectSetBuild(FC_FAMILY, nullptr), FcObjectSetDestroy);
    if (!pattern || !objects ||
        !FcPatternAddString(pattern.get(), FC_FAMILY,
                            reinterpret_cast<const FcChar8*>(utf8.c_str()))) {
        return false;
    }
    // The null configuration stands for the current one, which FcInit has made ready. Only the
    // number of fonts matters, so the family is the sole property requested.
    std::unique_ptr<FcFontSet, decltype(&FcFontSetDestroy)> fonts(
        FcFontList(nullptr, pattern.get(), objects.get()), FcFontSetDestroy);
    return fonts && fonts->nfont > 0;
}
