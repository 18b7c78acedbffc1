// TMX native codes (<bpt>, <ept>, <ph>, <it>, <ut>) inside segment text.
// The reader keeps each code in the text as its own markup; the writer
// gives such a run back as markup and escapes all other text.
#pragma once

#include <cstddef>
#include <string_view>

namespace memcore {

bool IsTmxNativeCode(std::string_view name);

// The length of the native code whose markup starts at text[at] (UTF-8):
// one well-formed element, "<ph .../>" or "<bpt ...>...</bpt>"; 0 when none
// starts there, and a lone "<" is then plain text.
size_t TmxNativeCodeLength(std::string_view text, size_t at);

}  // namespace memcore
