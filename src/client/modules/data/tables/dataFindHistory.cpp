/*
 * Keeps the find lists and flags words in function-local statics and hands out references, so a
 * change made by one caller is seen by the next.
 */
#include "client/modules/data/tables/dataFindHistory.h"

#include <array>

std::vector<std::string>& FindHistoryTable(int direction) {
    static std::array<std::vector<std::string>, 2> lists;
    return lists[direction == 1 ? 1 : 0];
}

uint16_t& FindFlagsTable(int direction) {
    static std::array<uint16_t, 2> flags{kFindDefaultFlags, kFindDefaultFlags};
    return flags[direction == 1 ? 1 : 0];
}

std::vector<std::string>& WebFindHistory() {
    static std::vector<std::string> list;
    return list;
}
