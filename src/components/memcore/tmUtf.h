// UTF-8 (the XML side) to UTF-16 (the interface side) and back.
#pragma once

#include <string>
#include <string_view>

namespace memcore {

std::u16string Utf16FromUtf8(std::string_view utf8);
// Unpaired surrogates become U+FFFD.
std::string Utf8FromUtf16(std::u16string_view utf16);

}  // namespace memcore
