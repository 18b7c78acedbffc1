// A count of bytes as the program shows it: digits in groups of three
// ("1,099,511,627,776"), so a size of gigabytes or more can be taken in.
#pragma once

#include <cstdint>
#include <string>

namespace plat {

std::string GroupedDigits(uint64_t value);

}  // namespace plat
