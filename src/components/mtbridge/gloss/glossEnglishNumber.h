// Numbers in English text with what belongs to them: a sign, a currency,
// a scale ("million"), a unit or a range of one, a time of day, and a word
// before them ("about", "minus").
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "components/mtbridge/gloss/glossNumberText.h"

namespace gloss {

// "$12", "¥ 12,500" (a yen sign comes as the full-width yen of Shift-JIS,
// or as the Shift-JIS backslash, which Japanese fonts draw as ¥): the bytes
// of the sign and the blank after it when a number follows, and the unit
// Japanese says after the number; 0 when no currency sign starts at text[at].
size_t CurrencyAt(std::string_view text, size_t at, std::string_view* unit);

// The unit after an English amount as the Japanese counter ("%", " percent",
// " people", " hours"), added to japanese; the bytes taken.
size_t UnitAfter(std::string_view text, size_t at, std::string* japanese);

// A plus or minus sign that belongs to the number right after it ("-40",
// "+3.5", "-$40"): 1, or 0 when the byte is none or a word runs into it.
size_t SignAt(std::string_view text, size_t at);

// The number that starts at text[at] (after its sign or currency) with its
// scale, unit or range, or the time it writes; an empty literal when none.
CglossLiteral NumberAt(std::string_view text, size_t at);

// "about 50", "roughly 3 hours", "nearly 40", "minus 25 degrees": the word
// said as Japanese puts it before the number (約, ほぼ, a minus sign), and "twice"
// (2回); an empty literal when no such word and number start at text[at].
CglossLiteral QualifiedNumberAt(std::string_view text, size_t at);

}  // namespace gloss
