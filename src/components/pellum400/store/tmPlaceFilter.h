// Finds the places of a token index whose count of a sentence's terms and
// token count may still reach a score: at least least and below below
// terms counted, and 100 * min(h, m) >= floor * max(n, m) for h the count
// plus the terms left uncounted, m the place's token count (255 standing for
// 255 or more, which always passes) and n the sentence's. On 512-bit vectors
// 64 places a test; elsewhere eight counts at a time in a word.
#pragma once

#include <cstddef>
#include <cstdint>

#include "components/pellum400/store/tmWideBounds.h"

namespace pellum {

struct TmPlaceTest {
    unsigned least;
    unsigned below;  // at most 256
    int64_t n;
    int floor;
    int64_t uncounted;
};

// Writes the places from begin to end that pass, in order, to found (room
// for end - begin) and answers how many. vectors is at most
// TmWidestVectors().
size_t TmPlacesThatFit(TmVectors vectors, const uint8_t* counts, const uint8_t* lengths,
                       size_t begin, size_t end, const TmPlaceTest& test, uint32_t* found);

}  // namespace pellum
