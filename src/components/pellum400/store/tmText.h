// Text keys of the translation memory. Sources are compared in a normalised
// form (compatibility-folded, case-folded, runs of white space as one space,
// trimmed), so that width and case variants of one sentence meet. A token is
// a word of letters and digits, one Japanese or Chinese character, or one
// other mark.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pellum {

struct TmToken {
    std::string text;    // normalised
    uint32_t begin = 0;  // byte range in the original UTF-8 text
    uint32_t end = 0;
};

// UTF-8 in, UTF-8 out.
std::string TmNormalize(std::string_view utf8);
// 64-bit FNV-1a of a normalised text.
int64_t TmHash(std::string_view normalised);
std::vector<TmToken> TmTokenize(std::string_view utf8);
// What the token index lists a text under: each token's text, the second
// and later occurrences of a text numbered ("text" "\x02" "2"), so that
// how many times a text occurs is known as well. No token has such a text.
std::vector<std::string> TmOccurrenceTerms(const std::vector<TmToken>& tokens);

// Keywords of one or two characters are looked up as they stand, ASCII
// letters in lower case: every distinct piece of one and of two characters
// of the text, so lowered.
std::string TmAsciiLower(std::string_view text);
std::vector<std::string> TmShortGrams(std::string_view utf8);
// The pieces of both texts, sorted, each once.
std::vector<std::string> TmShortGrams(std::string_view utf8, std::string_view more);

}  // namespace pellum
