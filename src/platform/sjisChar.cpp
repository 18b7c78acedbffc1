/*
 * Finds character positions in Shift-JIS text, and compares or folds it, by walking from the first
 * byte, since a trail byte met out of step can pass for a character.
 */
#include "platform/sjisChar.h"

#include <algorithm>

namespace plat {

size_t SjisLastCharOffset(std::string_view text) {
    size_t last = text.size();
    for (size_t pos = 0; pos < text.size(); pos += SjisCharLength(text, pos)) {
        last = pos;
    }
    return last;
}

size_t SjisCharsToBytes(std::string_view text, size_t chars) {
    size_t pos = 0;
    for (size_t k = 0; k < chars && pos < text.size(); ++k) {
        pos += SjisCharLength(text, pos);
    }
    return std::min(pos, text.size());
}

// A character counts once its first byte is inside: with a double-byte character before 'a', bytes
// 1 and 2 both give 1, and 3 gives 2.
size_t SjisBytesToChars(std::string_view text, size_t bytes) {
    size_t chars = 0;
    for (size_t pos = 0; pos < text.size() && pos < bytes; pos += SjisCharLength(text, pos)) {
        ++chars;
    }
    return chars;
}

bool SjisEndsWithChar(std::string_view text, char c) {
    size_t last = SjisLastCharOffset(text);
    // Empty text fails the first test (0 + 1 against 0), so text[last] is not read.
    return last + 1 == text.size() && text[last] == c;
}

bool SjisEqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (size_t pos = 0; pos < a.size();) {
        size_t length = SjisCharLength(a, pos);
        // The length from a serves b too: the sizes are equal and an equal lead byte spans the
        // same two bytes in both.
        if (length == 1 ? fold(a[pos]) != fold(b[pos])
                        : a.substr(pos, length) != b.substr(pos, length)) {
            return false;
        }
        pos += length;
    }
    return true;
}

std::string SjisFoldAscii(std::string_view text) {
    std::string folded(text);
    for (size_t pos = 0; pos < folded.size(); pos += SjisCharLength(folded, pos)) {
        if (SjisCharLength(folded, pos) == 1 && folded[pos] >= 'A' && folded[pos] <= 'Z') {
            // The lowered letter is still no lead byte, so the loop's step stays one byte.
            folded[pos] = static_cast<char>(folded[pos] - 'A' + 'a');
        }
    }
    return folded;
}

}  // namespace plat
