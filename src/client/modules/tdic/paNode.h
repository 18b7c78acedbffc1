// One node of the auto-selection index as read from the file: the bit
// position it tests, its two links, its key and its postings in file order.
#pragma once

#include <cstdint>
#include <vector>

#include "client/modules/tdic/paKey.h"

struct PaNode {
    std::int32_t bitIndex = 0;
    std::uint32_t child[2] = {0, 0};
    PaKey key;
    std::vector<std::uint32_t> postings;
};
