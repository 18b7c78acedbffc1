// Word processors hold text as UTF-16, where a character outside the Basic
// Multilingual Plane takes two code units; the add-in counts characters of
// Shift-JIS text. These turn the one into the other a character at a time,
// so every character of the document keeps exactly one position.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// One Shift-JIS character per code point: "?" for a code point Shift-JIS
// lacks (characters outside the BMP among them) and for a lone surrogate.
std::vector<std::string> SjisCharsOfUtf16(std::u16string_view text);
