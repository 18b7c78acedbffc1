/*
 * Writes a number in decimal with commas between groups of three.
 */
#include "platform/groupedDigits.h"

namespace plat {

std::string GroupedDigits(uint64_t value) {
    std::string digits = std::to_string(value);
    // Working leftward keeps at valid after each insert: 1234567 gets commas at 4, then 1; 123
    // gets none.
    for (size_t at = digits.size(); at > 3; at -= 3) {
        digits.insert(at - 3, ",");
    }
    return digits;
}

}  // namespace plat
