// The sentence as it was read from the file, cleaned for showing: leading
// white space dropped, a run of white space kept as its first character,
// double-byte characters kept whole, other bytes of 0x80 and above dropped.
#pragma once

#include <string>
#include <string_view>

std::string CleanReadText(std::string_view memo);
