// What the program's text holds in place of a character that Shift-JIS
// lacks. A Latin letter is written as its base letter (é as e, ñ as n), a
// letter or sign with a usual spelling in other letters as that spelling
// (ß as ss, Æ as AE, © as Copyright), and any other character as the geta mark
// 〓, the printer's sign for a missing character. No stand-in holds a
// character that ends a sentence (. ? !), so a name keeps its sentence
// whole; the "?" of a conversion is left for bytes that are no character.
#pragma once

#include <string>
#include <string_view>

namespace plat {

// The geta mark in Shift-JIS.
inline constexpr std::string_view kSjisGeta = "\x81\xAC";

// The Shift-JIS bytes written for c, which has no code of its own: never
// empty.
std::string SjisStandIn(char32_t c);

}  // namespace plat
