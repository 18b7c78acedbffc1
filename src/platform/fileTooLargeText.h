// What the user is told when a file is refused for its size (EFBIG from
// ReadWholeFileUpTo): the size it claims, the bound of its kind and what to
// do, in the program's words (Shift-JIS). The caller names the file.
#pragma once

#include <cstdint>
#include <string>

namespace plat {

std::string FileTooLargeText(uint64_t size, uint64_t limit);

}  // namespace plat
