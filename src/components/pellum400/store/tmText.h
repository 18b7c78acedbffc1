// Text keys of the translation memory. Sources are compared in a normalised
// form (compatibility-folded, case-folded, runs of white space as one space,
// trimmed), so that width and case variants of one sentence meet. A token is
// a word of letters and digits, one Japanese or Chinese character, or one
// other mark; words and ideographs are "indexed" (they enter the token
// index), marks only count in the similarity.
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
    bool indexed = false;
};

// UTF-8 in, UTF-8 out.
std::string TmNormalize(std::string_view utf8);
// 64-bit FNV-1a of a normalised text.
int64_t TmHash(std::string_view normalised);
std::vector<TmToken> TmTokenize(std::string_view utf8);
// The indexed tokens joined by single spaces: what the token index holds.
std::string TmIndexText(const std::vector<TmToken>& tokens);

}  // namespace pellum
