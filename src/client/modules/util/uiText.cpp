/*
 * Helpers for Shift-JIS text, colours and short codes. Trimming and control-character removal step
 * by whole characters, because the second byte of a two-byte character can equal an ASCII one.
 * Colours are packed with red in the lowest byte, then green, then blue.
 */
#include "client/modules/util/uiText.h"

#include <cstdio>

#include "platform/sjisChar.h"

namespace {

// Length of the blank that starts at pos, 0 when the character there is none.
size_t BlankLength(std::string_view text, size_t pos) {
    switch (text[pos]) {
        case ' ':
        case '\t':
        case '\n':
        case '\r':
        case '\v':
        case '\f':
            return 1;
        default:
            break;
    }
    // The full-width space is 81 40 in Shift-JIS.
    bool fullWidthSpace = plat::SjisCharLength(text, pos) == 2 &&
                          static_cast<unsigned char>(text[pos]) == 0x81 && text[pos + 1] == 0x40;
    return fullWidthSpace ? 2 : 0;
}

}  // namespace

void TrimBlanks(std::string& text) {
    // Starting at the text's size means that no character other than a blank has been found yet.
    size_t first = text.size();
    size_t end = 0;
    for (size_t pos = 0; pos < text.size(); pos += plat::SjisCharLength(text, pos)) {
        if (BlankLength(text, pos) == 0) {
            if (first == text.size()) {
                first = pos;
            }
            end = pos + plat::SjisCharLength(text, pos);
        }
    }
    // Blanks inside are kept: "  a b " has first 2 and end 5, giving "a b". A text of blanks only
    // leaves end at 0 and becomes empty.
    text = first < end ? text.substr(first, end - first) : std::string();
}

// For example, 0xFF8000 has red 0, green 128 and blue 255, so it becomes "0,128,255".
std::string ColorToText(std::uint32_t colour) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%d,%d,%d", static_cast<int>(colour & 0xFF),
                  static_cast<int>((colour >> 8) & 0xFF), static_cast<int>((colour >> 16) & 0xFF));
    return buffer;
}

std::uint32_t TextToColor(std::string_view text) {
    int red = 0;
    int green = 0;
    int blue = 0;
    // Fewer than three numbers give 0, the same value as "0,0,0".
    if (std::sscanf(std::string(text).c_str(), "%d,%d,%d", &red, &green, &blue) != 3) {
        return 0;
    }
    // Only the low eight bits of each number are kept, so 300 becomes 44 and cannot spill into the
    // next colour.
    return static_cast<std::uint32_t>(red & 0xFF) | static_cast<std::uint32_t>(green & 0xFF) << 8 |
           static_cast<std::uint32_t>(blue & 0xFF) << 16;
}

std::string GetDirectionCode(int direction) {
    switch (direction) {
        case 0:
            return "EJ";
        case 1:
            return "JE";
        default:
            return {};
    }
}

std::string JoinWithPlus(std::string_view a, std::string_view b) {
    if (a.empty()) {
        return std::string(b);
    }
    if (b.empty()) {
        return std::string(a);
    }
    std::string joined(a);
    joined += '+';
    joined += b;
    return joined;
}

void RemoveControlChars(std::string& text) {
    std::string kept;
    kept.reserve(text.size());
    for (size_t pos = 0; pos < text.size();) {
        size_t length = plat::SjisCharLength(text, pos);
        unsigned char c = static_cast<unsigned char>(text[pos]);
        // Tabs and line breaks are removed too. The byte is compared as unsigned; as a signed
        // char, single bytes from 0x80 up would be negative and lost.
        if (length == 2 || (c >= 0x20 && c != 0x7F)) {
            kept.append(text, pos, length);
        }
        pos += length;
    }
    text = std::move(kept);
}

// Only the low byte of the value is kept.
std::string CharToText(int character) {
    return std::string(1, static_cast<char>(character));
}
