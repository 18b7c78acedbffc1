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

std::string TmAsciiLower(std::string_view text);

// Keywords are found case-blind: texts and keywords are compared with their
// characters case-folded (Unicode's simple folding) and NUL left out. The
// text so folded, as code points.
std::u32string TmFoldCharacters(std::string_view utf8);
// A piece of one to three folded characters packed into one number, the
// first in the highest of three 21-bit fields (those of missing characters
// 0): the numbers order as the pieces' UTF-8 does.
uint64_t TmGram(char32_t first, char32_t second = 0, char32_t third = 0);
bool TmIsAscii(char32_t c);
// Every piece of one and of two folded characters of both texts, and of
// three where all three are ASCII, each once, in the order first found; none
// spans the two.
// (Pieces of three are what tells English words apart; in Japanese, two
// characters mostly do, and pieces of three would be too many to list.)
std::vector<uint64_t> TmShortGrams(std::string_view utf8, std::string_view more = {});
// A piece's UTF-8, the term its posting list is kept under.
std::string TmGramTerm(uint64_t gram);

}  // namespace pellum
