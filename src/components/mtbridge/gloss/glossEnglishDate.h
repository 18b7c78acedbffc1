// Dates in English text, said the Japanese way.
#pragma once

#include <cstddef>
#include <string_view>

#include "components/mtbridge/gloss/glossNumberText.h"

namespace gloss {

// A date or a range, perhaps after "from" ("from 3 to 7 July", "3 July to 5
// August 2024"): said the Japanese way, a range from one date to another
// with から and まで after "from", else with ～. A day the month cannot
// have keeps the text as written rather than make up a date.
CglossLiteral EnglishDateAt(std::string_view text, size_t at);

}  // namespace gloss
