/*
 * Reads ASCII text in place, by byte position, and answers with lengths or views into the caller's
 * text, so nothing is copied. The digit and letter tests check the position against the end first,
 * which lets NumberLength look several bytes ahead without bounds checks of its own.
 */
#include "components/mtbridge/gloss/glossAsciiScan.h"

#include <cctype>

namespace gloss {

int SmallNumber(std::string_view digits) {
    if (digits.empty() || digits.size() > 4) {
        return -1;
    }
    int value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') {
            return -1;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

bool IsAlnumAt(std::string_view text, size_t at) {
    // The cast matters: isalnum is undefined for a negative char, such as a byte above 0x7F.
    return at < text.size() && std::isalnum(static_cast<unsigned char>(text[at])) != 0;
}

bool IsDigitAt(std::string_view text, size_t at) {
    return at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) != 0;
}

size_t NumberLength(std::string_view text, size_t at) {
    size_t i = at;
    while (IsDigitAt(text, i)) {
        ++i;
    }
    if (i == at) {
        return 0;
    }
    // A comma counts only with exactly three digits after it: "1,200" gives 5, but "1,2000" gives
    // 1.
    while (i + 3 < text.size() && text[i] == ',' && IsDigitAt(text, i + 1) &&
           IsDigitAt(text, i + 2) && IsDigitAt(text, i + 3) && !IsDigitAt(text, i + 4)) {
        i += 4;
    }
    // The point needs a digit behind it, so a full stop after "1200" stays outside the number.
    if (i + 1 < text.size() && text[i] == '.' && IsDigitAt(text, i + 1)) {
        i += 1;
        while (IsDigitAt(text, i)) {
            ++i;
        }
    }
    return i - at;
}

// A word of the text at `at` followed by no letter or digit; its length, or 0.
size_t WordAt(std::string_view text, size_t at, std::string_view word) {
    // A word that ends in a point needs no boundary after it. The word must not be empty, and `at`
    // must not lie past the end, where substr throws.
    if (text.substr(at, word.size()) != word ||
        (word.back() != '.' && IsAlnumAt(text, at + word.size()))) {
        return 0;
    }
    return word.size();
}

std::string_view WordBefore(std::string_view text, size_t at) {
    if (at < 2 || at > text.size() || text[at - 1] != ' ') {
        return {};
    }
    size_t start = at - 1;
    while (start > 0 && std::isalpha(static_cast<unsigned char>(text[start - 1])) != 0) {
        --start;
    }
    return text.substr(start, at - 1 - start);
}

}  // namespace gloss
