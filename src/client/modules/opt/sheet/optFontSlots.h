// The six fonts of the font page ("slots"): which faces each offers, the
// sizes of a face, which entry of a refilled size list stays selected, and
// the fonts the samples and the record receive. Face names are Shift-JIS as
// the records keep them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/modules/util/fontCatalog.h"
#include "platform/winTypes.h"

enum : int {
    kFontSlotEditorJapanese = 0,
    kFontSlotEditorWestern = 1,
    kFontSlotSearchResults = 2,
    kFontSlotRubySource = 3,
    kFontSlotRubyTarget = 4,
    kFontSlotBackTranslation = 5,
    kFontSlotCount = 6,
};

// Sizes a sample is drawn at, in points.
constexpr int kFontSizeMin = 2;
constexpr int kFontSizeMax = 72;

struct DoptFontSlot {
    const char* sample;  // UTF-8
    std::uint8_t charSet;
    EfontScript script;
};

const DoptFontSlot& FontSlot(int slot);

// The sizes listed for a scalable face.
const std::vector<std::uint16_t>& ScalableFontSizes();

// The faces the slot offers: the families of its script, without vertical
// faces (names starting with "@") and without names that do not fit the 31
// bytes of a font's face-name field.
std::vector<std::string> FontNamesOfSlot(CfontCatalog& catalog, int slot);

// The listed name that shows the face: the face itself, or the installed
// family that draws a Windows face; empty when neither is listed.
std::string ListedFaceFor(std::string_view face, const std::vector<std::string>& names);

// The point sizes the face offers at the resolution (dots per inch): the
// scalable list once when any font of the face is scalable, and each bitmap
// height once, at the place of its last occurrence.
std::vector<std::uint16_t> FontSizesOfSlot(CfontCatalog& catalog, int slot, std::string_view face,
                                           int resolution);

// The entry that stays selected after a size list is refilled: the last one
// not larger than the previous size; 0 when there is none.
int SizeIndexFor(const std::vector<std::uint16_t>& sizes, int previous);

// Which editor slot's sizes fill the shared size list: the one with fewer
// sizes, the Japanese one on a tie.
int EditorSizeSlot(std::size_t japaneseSizes, std::size_t westernSizes);

// The character height of a size in points, as a font's (negative) height.
std::int32_t FontHeightOf(int size, int resolution);

// The font a sample is drawn with; none for sizes outside 2 to 72.
std::optional<LOGFONT> SampleFont(int slot, std::string_view face, int size, int resolution);

// The record's font with another face and size; an empty face, or one too
// long for the face-name field, keeps the font's own.
LOGFONT FontWithFace(const LOGFONT& font, std::string_view face, int size, int resolution);

// The face name of a font.
std::string FaceOf(const LOGFONT& font);

// Where a sample's text starts in a client area of width x height.
POINT SampleOrigin(int width, int height, int textBytes, int charWidth, int charHeight);
