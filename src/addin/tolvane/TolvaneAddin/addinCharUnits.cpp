/*
 * Walks UTF-16 text one code point at a time and gives each a single entry, so an index into the
 * result is a character position whatever the entry's byte length.
 */
#include "addin/tolvane/TolvaneAddin/addinCharUnits.h"

#include "platform/codePage.h"

namespace {

bool IsHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}

bool IsLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

std::string SjisOfUnit(char16_t unit) {
    unsigned code = 0;
    if (IsHighSurrogate(unit) || IsLowSurrogate(unit) || !plat::Cp932FromUnicode(unit, code)) {
        return "?";
    }
    if (code < 0x100) {
        return std::string(1, static_cast<char>(code));
    }
    // Lead byte first: code 0x82A0 becomes the bytes 0x82, 0xA0.
    return {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
}

}  // namespace

std::vector<std::string> SjisCharsOfUtf16(std::u16string_view text) {
    std::vector<std::string> chars;
    chars.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            chars.emplace_back("?");
            // Steps over the low half too, so a pair leaves one entry, not two.
            ++i;
            continue;
        }
        chars.push_back(SjisOfUnit(text[i]));
    }
    return chars;
}
