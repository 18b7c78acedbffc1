// A segment's codes between memcore's entries (UTF-16 text, code runs in its
// units) and the memory (UTF-8 text, the pair's codes as one stored text).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "components/memcore/tmApi.h"

namespace pellum {

// A UTF-8 text with its codes: byte ranges (first, length) in order.
struct TmCodedText {
    std::string text;
    std::vector<std::pair<size_t, size_t>> codes;
};

TmCodedText TmCodedTextOf(const vntm::TMEntry& entry, int language);
// Sets the entry's text in the language with its codes.
void TmSetCodedText(vntm::TMEntry& entry, int language, const TmCodedText& text);

// The codes of a pair's source and translation as the memory keeps them:
// "first,length" ranges apart by spaces, the source's, "|", the
// translation's; empty when neither has codes.
std::string TmPairCodesText(const TmCodedText& source, const TmCodedText& target);
// False when the stored text is not such a list.
bool TmReadPairCodes(std::string_view stored, TmCodedText* source, TmCodedText* target);

}  // namespace pellum
