// Abbreviations in English text: the known ones from a table ("Dr." is 博士
// and follows the name), unknown ones with inner points kept as written.
#pragma once

#include <cstddef>
#include <string_view>

#include "components/mtbridge/gloss/glossNumberText.h"

namespace gloss {

// The abbreviation that starts at text[at]; an empty literal when none.
CglossLiteral AbbreviationAt(std::string_view text, size_t at);

}  // namespace gloss
