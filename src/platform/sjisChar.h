// Shift-JIS (code page 932) character boundaries. Every scan over program
// text steps by character with these tests, so a double-byte character is
// never split and a trail byte (which may equal '\\' or '|') is never read as
// a character of its own.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace plat {

constexpr bool IsSjisLeadByte(unsigned char c) {
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

constexpr bool IsSjisTrailByte(unsigned char c) {
    return c >= 0x40 && c <= 0xFC && c != 0x7F;
}

// Length in bytes of the character at pos: 2 for a lead byte followed by any
// byte, 1 otherwise (also for a lone lead byte at the end of the text).
constexpr size_t SjisCharLength(std::string_view text, size_t pos) {
    return (pos + 1 < text.size() && IsSjisLeadByte(static_cast<unsigned char>(text[pos]))) ? 2 : 1;
}

// Offset of the last character of the text (text.size() when empty).
size_t SjisLastCharOffset(std::string_view text);

// Bytes taken by the first `chars` characters (at most the text's size), and
// the characters that start within the first `bytes` bytes.
size_t SjisCharsToBytes(std::string_view text, size_t chars);
size_t SjisBytesToChars(std::string_view text, size_t bytes);

// True when the last character of the text is the single byte c.
bool SjisEndsWithChar(std::string_view text, char c);

// True when the texts are equal with ASCII letters folded; a double-byte
// character (its trail byte included) must match exactly.
bool SjisEqualNoCase(std::string_view a, std::string_view b);
// The text with its single-byte ASCII letters lowered and double-byte
// characters whole: texts SjisEqualNoCase finds equal fold to one text.
std::string SjisFoldAscii(std::string_view text);

// The text with every single-byte character for which replace(c) gives a text
// other than null replaced by that text; double-byte characters pass whole,
// so a trail byte equal to the byte looked for is never replaced.
template <class Replace>
std::string SjisReplaceSingleBytes(std::string_view text, Replace replace) {
    std::string out;
    out.reserve(text.size());
    for (size_t pos = 0; pos < text.size();) {
        size_t length = SjisCharLength(text, pos);
        const char* replacement = length == 1 ? replace(text[pos]) : nullptr;
        if (replacement != nullptr) {
            out += replacement;
        } else {
            out.append(text.substr(pos, length));
        }
        pos += length;
    }
    return out;
}

}  // namespace plat
