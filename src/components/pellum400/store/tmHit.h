// One search result: the pair, its similarity to what was searched (100 for
// exact and keyword hits) and the byte ranges of the pair's source that
// differ from the searched sentence (similar hits only).
#pragma once

#include <utility>
#include <vector>

#include "components/pellum400/store/tmStore.h"

namespace pellum {

struct TmHit {
    TmPair pair;
    int score = 100;
    std::vector<std::pair<uint32_t, uint32_t>> differing;
};

}  // namespace pellum
