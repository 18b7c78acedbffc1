// Comparisons that ignore the case of ASCII letters only: file extensions,
// switches, keywords and markup names. Every byte outside A-Z and a-z
// compares as it is; Shift-JIS text, whose trail bytes can be letters, is
// compared with SjisEqualNoCase instead.
#pragma once

#include <string_view>

namespace plat {

char AsciiLower(char c);
bool AsciiEqualNoCase(std::string_view a, std::string_view b);
bool AsciiStartsWithNoCase(std::string_view text, std::string_view prefix);
bool AsciiEndsWithNoCase(std::string_view text, std::string_view suffix);

}  // namespace plat
