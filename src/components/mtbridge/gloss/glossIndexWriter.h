// Builds the glossing engine's dictionary index from parsed EDICT entries.
// Layout (little-endian): "TVGLOSS1", then entry count and offset, Japanese
// key count and offset, English key count and offset, pool offset and size
// (u32 each). An entry is 16 bytes: headword, reading (0xFFFFFFFF none) and
// gloss block offsets into the pool, gloss count (u16), flags (u8, 1 common)
// and verb class (u8). A gloss block holds per gloss its part-of-speech bits
// (u16) and its NUL-terminated text. A Japanese key is 8 bytes (text offset,
// entry), sorted by text bytes, common entries first; an English key is 12
// bytes (text offset, entry, gloss number u16, flags u16: kKeyReading when
// the equivalent is written as the entry's reading), sorted by text, then
// best equivalent first (glossEquivalentRank.h). Texts are Shift-JIS.
#pragma once

#include <string>
#include <vector>

#include "components/mtbridge/gloss/glossEdictEntry.h"

namespace gloss {

constexpr char kIndexMagic[] = "TVGLOSS1";
constexpr std::uint32_t kNoText = 0xFFFFFFFF;
constexpr std::uint16_t kKeyReading = 1;

std::string BuildGlossIndex(const std::vector<CglossEdictEntry>& entries);
// The index of a whole EDICT file as Debian ships it (EUC-JP); entryCount
// gets the number of entries read.
std::string BuildGlossIndexFromEdict(std::string_view eucJp, size_t* entryCount);

}  // namespace gloss
