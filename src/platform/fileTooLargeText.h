// What the user is told when a file is refused for its size (EFBIG from
// ReadWholeFileUpTo): the size it claims, the bound of its kind and what to
// do, in the program's words (Shift-JIS). The caller names the file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace plat {

// For a file the user chose: what to do is to check the choice.
std::string FileTooLargeText(uint64_t size, uint64_t limit);
// For a file something else made (a script's output): advice says what to
// do (Shift-JIS).
std::string FileTooLargeText(uint64_t size, uint64_t limit, std::string_view advice);

}  // namespace plat
