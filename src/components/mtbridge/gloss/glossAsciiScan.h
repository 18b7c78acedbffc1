// The small readers of ASCII text the literal readers share: digits, a
// number with its groups and decimals, a whole word.
#pragma once

#include <cstddef>
#include <string_view>

namespace gloss {

// A whole number of one to four ASCII digits; -1 for anything else, so a
// long run of digits never overflows.
int SmallNumber(std::string_view digits);

bool IsAlnumAt(std::string_view text, size_t at);
bool IsDigitAt(std::string_view text, size_t at);

// Digits with thousands groups and a decimal part: "1,200.5". 0 when none.
size_t NumberLength(std::string_view text, size_t at);

// A word of the text at `at` followed by no letter or digit; its length, or 0.
size_t WordAt(std::string_view text, size_t at, std::string_view word);

// The word of letters that ends one blank before text[at], as written;
// empty when no blank and letter come there.
std::string_view WordBefore(std::string_view text, size_t at);

}  // namespace gloss
