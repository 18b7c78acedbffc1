/*
 * Supplies the font choices for each font slot and builds the resulting LOGFONT. A slot number
 * selects a script, character set and sample text, and the script filters what the catalogue
 * offers. Face names are held in Shift-JIS, while catalogue families are UTF-8, so FaceFromFamily
 * converts one way and MapFontFace leads from a face to its family. A chosen face and point size
 * then become a font through FontWithFace.
 */
#include "client/modules/opt/sheet/optFontSlots.h"

#include <algorithm>
#include <cstring>

#include "client/modules/data/appParam/dataFontFaceMap.h"
#include "platform/codePage.h"
#include "platform/mulDiv.h"

namespace {

constexpr std::uint8_t kDefaultCharSet = 1;
constexpr const char* kJapaneseSample = "Aaあぁアァ亜宇";

// Indexed by slot number through FontSlot, so the order of the rows matters.
constexpr DoptFontSlot kSlots[kFontSlotCount] = {
    {kJapaneseSample, SHIFTJIS_CHARSET, EfontScript::kJapanese},
    {"AaBbYyZz", kDefaultCharSet, EfontScript::kWestern},
    {kJapaneseSample, SHIFTJIS_CHARSET, EfontScript::kJapanese},
    {kJapaneseSample, SHIFTJIS_CHARSET, EfontScript::kJapanese},
    {kJapaneseSample, SHIFTJIS_CHARSET, EfontScript::kJapanese},
    {kJapaneseSample, SHIFTJIS_CHARSET, EfontScript::kJapanese},
};

// A Shift-JIS face for the UTF-8 family; none when it cannot be written
// whole or does not fit the face-name field.
std::optional<std::string> FaceFromFamily(const std::string& family) {
    std::size_t lost = 0;
    std::string face = plat::SjisFromUtf8(family, &lost);
    // A face of exactly LF_FACESIZE bytes is refused too, because the field also needs room for
    // the terminating null.
    if (lost != 0 || face.empty() || face.size() >= LF_FACESIZE) {
        return std::nullopt;
    }
    return face;
}

}  // namespace

const DoptFontSlot& FontSlot(int slot) {
    // An out-of-range slot is served by the nearest end of the table, so the returned reference is
    // valid for any number.
    return kSlots[std::clamp(slot, 0, kFontSlotCount - 1)];
}

const std::vector<std::uint16_t>& ScalableFontSizes() {
    static const std::vector<std::uint16_t> sizes = {8,  9,  10, 11, 12, 14, 16, 18,
                                                     20, 22, 24, 26, 28, 36, 48, 72};
    return sizes;
}

std::vector<std::string> FontNamesOfSlot(CfontCatalog& catalog, int slot) {
    std::vector<std::string> names;
    for (const std::string& family : catalog.Families(FontSlot(slot).script)) {
        // On Windows a leading '@' marks the vertical-writing variant of a font.
        if (!family.empty() && family.front() == '@') {
            continue;
        }
        if (std::optional<std::string> face = FaceFromFamily(family)) {
            names.push_back(std::move(*face));
        }
    }
    return names;
}

// A face already in the list comes back unchanged; otherwise its mapped family is tried. The
// result is empty if neither is listed.
std::string ListedFaceFor(std::string_view face, const std::vector<std::string>& names) {
    if (face.empty() || std::find(names.begin(), names.end(), face) != names.end()) {
        return std::string(face);
    }
    std::optional<std::string> family = FaceFromFamily(MapFontFace(face));
    if (!family || std::find(names.begin(), names.end(), *family) == names.end()) {
        return {};
    }
    return std::move(*family);
}

std::vector<std::uint16_t> FontSizesOfSlot(CfontCatalog& catalog, int slot, std::string_view face,
                                           int resolution) {
    std::vector<std::uint16_t> sizes;
    if (face.empty()) {
        return sizes;
    }
    // Each size once, at the place it was last offered.
    auto append = [&sizes](std::uint16_t size) {
        sizes.erase(std::remove(sizes.begin(), sizes.end(), size), sizes.end());
        sizes.push_back(size);
    };
    bool scalableAdded = false;
    for (const DfontSizeEntry& entry : catalog.Sizes(MapFontFace(face), FontSlot(slot).script)) {
        if (entry.scalable) {
            // Further scalable entries would offer the same sizes, so the standard set is added
            // once.
            if (!scalableAdded) {
                for (std::uint16_t size : ScalableFontSizes()) {
                    append(size);
                }
                scalableAdded = true;
            }
            continue;
        }
        // The conversion below divides by the resolution; scalable sizes do not depend on it.
        if (resolution <= 0) {
            continue;
        }
        // Height without internal leading, in points, rounded by adding a half: 16 pixels with 3
        // of leading at 96 dpi give 9.75 + 0.5, stored as 10. The range is checked before the
        // narrowing cast.
        const double points =
            static_cast<double>(entry.pixelHeight - entry.internalLeading) * 72 / resolution + 0.5;
        if (points >= 0 && points <= 0xFFFF) {
            append(static_cast<std::uint16_t>(points));
        }
    }
    return sizes;
}

// Picks the last position whose size does not exceed previous: in the standard sizes, 13 selects
// 12 at index 4. The scan runs to the end because the list need not be sorted. Index 0 is also the
// answer for an empty list or when every size is larger.
int SizeIndexFor(const std::vector<std::uint16_t>& sizes, int previous) {
    int index = 0;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        if (sizes[i] <= previous) {
            index = static_cast<int>(i);
        }
    }
    return index;
}

// The slot with fewer sizes wins; a tie goes to the Japanese one.
int EditorSizeSlot(std::size_t japaneseSizes, std::size_t westernSizes) {
    return westernSizes < japaneseSizes ? kFontSlotEditorWestern : kFontSlotEditorJapanese;
}

std::int32_t FontHeightOf(int size, int resolution) {
    // A negative lfHeight asks for character height rather than cell height: 12 points at 96 dpi
    // give -16.
    return -plat::MulDiv(size, resolution, 72);
}

std::optional<LOGFONT> SampleFont(int slot, std::string_view face, int size, int resolution) {
    if (size < kFontSizeMin || size > kFontSizeMax) {
        return std::nullopt;
    }
    LOGFONT font;
    font.lfCharSet = FontSlot(slot).charSet;
    return FontWithFace(font, face, size, resolution);
}

LOGFONT FontWithFace(const LOGFONT& font, std::string_view face, int size, int resolution) {
    LOGFONT result = font;
    result.lfHeight = FontHeightOf(size, resolution);
    // An empty or overlong face leaves the font's existing face in place, though the height has
    // already changed. Clearing the whole field first supplies the terminator that memcpy does not
    // write.
    if (!face.empty() && face.size() < LF_FACESIZE) {
        std::memset(result.lfFaceName, 0, LF_FACESIZE);
        std::memcpy(result.lfFaceName, face.data(), face.size());
    }
    return result;
}

std::string FaceOf(const LOGFONT& font) {
    // The bounded length keeps the read inside the field even if it holds no terminator.
    return std::string(font.lfFaceName, strnlen(font.lfFaceName, LF_FACESIZE));
}

// Centres the text, then shifts it right by one charWidth. For a 200 by 40 area, 8 bytes and 8 by
// 16 characters, the origin is 100 - 32 + 8 = 76 across and 20 - 8 = 12 down.
POINT SampleOrigin(int width, int height, int textBytes, int charWidth, int charHeight) {
    return POINT{width / 2 - (textBytes * charWidth) / 2 + charWidth, height / 2 - charHeight / 2};
}
