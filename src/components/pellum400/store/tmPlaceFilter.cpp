#include "components/pellum400/store/tmPlaceFilter.h"

#include <immintrin.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace pellum {

namespace {

bool Passes(const uint8_t* counts, const uint8_t* lengths, size_t place, const TmPlaceTest& test) {
    const unsigned count = counts[place];
    if (count < test.least || count >= test.below) {
        return false;
    }
    const int64_t held = count + test.uncounted;
    const int64_t m = lengths[place];
    return m == UINT8_MAX || 100 * std::min(held, m) >= test.floor * std::max(test.n, m);
}

// Whether a place passes is as good as random: eight counts are tested at
// once, the places of those eight without a branch each, and a branch taken
// once for those that pass.
size_t PlacesThatFitInWords(const uint8_t* counts, const uint8_t* lengths, size_t begin, size_t end,
                            const TmPlaceTest& test, uint32_t* found) {
    size_t finding = 0;
    auto testAll = [&](size_t from, size_t to) {
        for (size_t place = from; place < to; ++place) {
            found[finding] = static_cast<uint32_t>(place);
            finding += static_cast<size_t>(Passes(counts, lengths, place, test));
        }
    };
    size_t place = begin;
    if (test.least <= 128) {
        // Adding 128 - least to each count sets its high bit where it is at
        // least least, a count above 127 has it set already. A carry out of
        // one count may set the next one's bit as well, so a set bit says
        // where to look, never where not to.
        constexpr uint64_t kOnes = 0x0101010101010101ull;
        const uint64_t add = kOnes * (128 - test.least);
        for (; place + 8 <= end; place += 8) {
            uint64_t eight;
            std::memcpy(&eight, counts + place, sizeof eight);
            if ((((eight + add) | eight) & (kOnes * 0x80)) != 0) {
                testAll(place, place + 8);
            }
        }
    }
    for (; place < end; place += 8) {
        testAll(place, std::min(place + 8, end));
    }
    return finding;
}

// The test in 16-bit lanes: the products stay below 2^16 while the sentence
// has fewer than 256 tokens and every term is counted.
__attribute__((target("avx512f,avx512bw"))) size_t PlacesThatFit512(const uint8_t* counts,
                                                                    const uint8_t* lengths,
                                                                    size_t begin, size_t end,
                                                                    const TmPlaceTest& test,
                                                                    uint32_t* found) {
    constexpr size_t kLanes = 64;
    const __m512i least = _mm512_set1_epi8(static_cast<char>(test.least));
    const __m512i below = _mm512_set1_epi8(static_cast<char>(std::min(test.below, 255u)));
    const bool anyBelow = test.below > UINT8_MAX;
    const __m512i hundred = _mm512_set1_epi16(100);
    const __m512i floor = _mm512_set1_epi16(static_cast<short>(test.floor));
    const __m512i n = _mm512_set1_epi16(static_cast<short>(test.n));
    const __m512i longest = _mm512_set1_epi16(UINT8_MAX);
    size_t finding = 0;
    size_t place = begin;
    for (; place + kLanes <= end; place += kLanes) {
        const __m512i count = _mm512_loadu_si512(counts + place);
        __mmask64 passing = _mm512_cmpge_epu8_mask(count, least);
        if (!anyBelow) {
            passing &= _mm512_cmplt_epu8_mask(count, below);
        }
        if (passing == 0) {
            continue;
        }
        __mmask64 fitting = 0;
        for (size_t half = 0; half < 2; ++half) {
            // Widened from the bytes in memory: extracting a half of a
            // register leaves GCC 12 warning of its own undefined filler.
            const size_t at = place + 32 * half;
            const __m512i held = _mm512_cvtepu8_epi16(
                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(counts + at)));
            const __m512i m = _mm512_cvtepu8_epi16(
                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(lengths + at)));
            const __m512i lined = _mm512_mullo_epi16(_mm512_min_epu16(held, m), hundred);
            const __m512i needed = _mm512_mullo_epi16(_mm512_max_epu16(n, m), floor);
            const __mmask32 fits =
                _mm512_cmpge_epu16_mask(lined, needed) | _mm512_cmpeq_epi16_mask(m, longest);
            fitting |= static_cast<__mmask64>(fits) << (32 * half);
        }
        for (uint64_t bits = passing & fitting; bits != 0; bits &= bits - 1) {
            found[finding++] =
                static_cast<uint32_t>(place + static_cast<size_t>(__builtin_ctzll(bits)));
        }
    }
    return finding + PlacesThatFitInWords(counts, lengths, place, end, test, found + finding);
}

}  // namespace

size_t TmPlacesThatFit(TmVectors vectors, const uint8_t* counts, const uint8_t* lengths,
                       size_t begin, size_t end, const TmPlaceTest& test, uint32_t* found) {
    if (vectors >= TmVectors::kAvx512 && test.n <= UINT8_MAX && test.uncounted == 0) {
        return PlacesThatFit512(counts, lengths, begin, end, test, found);
    }
    return PlacesThatFitInWords(counts, lengths, begin, end, test, found);
}

}  // namespace pellum
