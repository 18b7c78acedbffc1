/*
 * Folds A-Z to a-z byte by byte and compares the results; the prefix and suffix tests cut a piece
 * of matching length and pass it to the equality test.
 */
#include "platform/asciiNoCase.h"

#include <algorithm>

namespace plat {

char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool AsciiEqualNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return AsciiLower(x) == AsciiLower(y);
           });
}

bool AsciiStartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && AsciiEqualNoCase(text.substr(0, prefix.size()), prefix);
}

bool AsciiEndsWithNoCase(std::string_view text, std::string_view suffix) {
    // Checked first, since a longer suffix would make the subtraction wrap and substr throw.
    return text.size() >= suffix.size() &&
           AsciiEqualNoCase(text.substr(text.size() - suffix.size()), suffix);
}

}  // namespace plat
