/*
 * Converts text through ICU's UnicodeString, which replaces malformed input with U+FFFD instead of
 * failing.
 */
#include "components/memcore/tmUtf.h"

#include <unicode/unistr.h>

namespace memcore {

std::u16string Utf16FromUtf8(std::string_view utf8) {
    icu::UnicodeString text = icu::UnicodeString::fromUTF8(
        icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
    return std::u16string(text.getBuffer(), static_cast<size_t>(text.length()));
}

std::string Utf8FromUtf16(std::u16string_view utf16) {
    // The false says the text need not end with a zero; ICU then reads the caller's units in
    // place, without a copy.
    icu::UnicodeString text(false, utf16.data(), static_cast<int32_t>(utf16.size()));
    std::string utf8;
    text.toUTF8String(utf8);
    return utf8;
}

}  // namespace memcore
