// Numbers written in English words ("four hundred thousand", "third",
// "three quarters"), said in digits the Japanese way.
#pragma once

#include <cstddef>
#include <string_view>

#include "components/mtbridge/gloss/glossNumberText.h"

namespace gloss {

// Number words as Japanese ("四十万" for "four hundred thousand", written
// in digits: 40万); the words after them stay words of their own. "third"
// is 第3 and "three
// quarters" 4分の3. A lone "one" is a pronoun, "first" the dictionary's
// (最初) and "second" an ordinal only after "the" ("a second" is a time).
CglossLiteral NumberWordsLiteralAt(std::string_view text, size_t at);

}  // namespace gloss
