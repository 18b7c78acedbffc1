// The variable-length codes of the engine's analysis data (the info bytes
// stored with each translated sentence): one byte for 0-127, two bytes with
// the high bit set for values below 0x4000, three bytes (0xC0 | high five
// bits) for values below 0x200000, four bytes (0xE0 | high five bits) beyond,
// and 0xFF for -1. The engine writes them; the analysis decoders read them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace mtbridge {

// Appends one code. Values below -1 are written as -1; the engine never
// writes four-byte codes (its values stay below 0x200000).
void PutInfoCode(std::string& out, std::int32_t value);

// Reads the code at pos and moves pos behind it; false when the data ends
// inside it (pos is then unspecified).
bool GetInfoCode(std::string_view data, std::size_t& pos, std::int32_t& value);

}  // namespace mtbridge
