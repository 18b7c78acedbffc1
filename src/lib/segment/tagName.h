// Tag names are compared without regard to ASCII letter case: every byte
// 0x61-0x7A counts as its upper-case letter (also inside a double-byte
// character, as the tag tables have always been sorted that way), then the
// bytes compare as unsigned values.
#pragma once

#include <string>
#include <string_view>

int CompareTagName(std::string_view a, std::string_view b);
std::string UpperTagName(std::string_view name);
