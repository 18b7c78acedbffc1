#include "components/pellum400/store/tmWideBounds.h"

#include <immintrin.h>

#include <algorithm>
#include <bit>
#include <cstring>

namespace pellum {

namespace {

// The candidates' classes are read eight at a time, a word per candidate,
// and taken from the word a byte a step.
constexpr size_t kStepsPerWord = 8;

// The candidates' next classes from the j-th on, a word each.
void NextWords(const uint8_t* const* classes, const size_t* lengths, size_t count, size_t j,
               uint64_t* words) {
    for (size_t lane = 0; lane < count; ++lane) {
        const size_t length = lengths[lane];
        if (j + kStepsPerWord <= length) {
            std::memcpy(&words[lane], classes[lane] + j, kStepsPerWord);
        } else {
            // The last few, a byte at a time: never past the cache's end.
            uint64_t last = 0;
            for (size_t at = j; at < length; ++at) {
                last |= uint64_t{classes[lane][at]} << (8 * (at - j));
            }
            words[lane] = last;
        }
    }
}

// How many of the query's tokens each finished column lines up: its zero
// bits among the query's rows.
template <size_t kBlocks>
void Lined(const uint64_t (&finished)[kBlocks][kTmWideLanes], uint64_t lastRows, size_t count,
           size_t* common) {
    for (size_t lane = 0; lane < count; ++lane) {
        size_t lined = 0;
        for (size_t b = 0; b < kBlocks; ++b) {
            lined += static_cast<size_t>(
                std::popcount(~finished[b][lane] & (b + 1 == kBlocks ? lastRows : ~uint64_t{0})));
        }
        common[lane] = lined;
    }
}

// Allison and Dix's bit-vector form (as CtmQueryScorer computes it one
// candidate at a time): per column step, a candidate's mask of where the
// query holds its class; a matched bit's carry runs up to the next zero of
// the column, from the first block into the second. A candidate past its
// end reads a clear mask, which leaves its column as it is.
template <size_t kBlocks>
__attribute__((target("avx512f"))) void CommonLengths512(const uint64_t* classMasks,
                                                         uint64_t lastRows,
                                                         const uint8_t* const* classes,
                                                         const size_t* lengths, size_t count,
                                                         size_t* common) {
    constexpr size_t kLanesPerVector = 8;
    constexpr size_t kVectors = kTmWideLanes / kLanesPerVector;
    // The shifts by their masked form: the unmasked one leaves GCC 12
    // warning of its own undefined filler.
    constexpr __mmask8 kAllLanes = 0xFF;
    alignas(64) int64_t lanesLength[kTmWideLanes] = {};
    alignas(64) uint64_t words[kTmWideLanes] = {};
    size_t longest = 0;
    for (size_t lane = 0; lane < count; ++lane) {
        lanesLength[lane] = static_cast<int64_t>(lengths[lane]);
        longest = std::max(longest, lengths[lane]);
    }
    __m512i columns[kBlocks][kVectors];
    __m512i laneLengths[kVectors];
    for (size_t v = 0; v < kVectors; ++v) {
        for (size_t b = 0; b < kBlocks; ++b) {
            columns[b][v] = _mm512_set1_epi64(-1);
        }
        laneLengths[v] = _mm512_load_si512(lanesLength + v * kLanesPerVector);
    }
    const __m512i lowByte = _mm512_set1_epi64(0xFF);
    const __m512i one = _mm512_set1_epi64(1);
    const __m512i none = _mm512_setzero_si512();
    const auto* masks = reinterpret_cast<const long long*>(classMasks);
    for (size_t j = 0; j < longest; j += kStepsPerWord) {
        NextWords(classes, lengths, count, j, words);
        __m512i word[kVectors];
        __m512i position[kVectors];
        for (size_t v = 0; v < kVectors; ++v) {
            word[v] = _mm512_load_si512(words + v * kLanesPerVector);
            position[v] = _mm512_set1_epi64(static_cast<int64_t>(j));
        }
        const size_t steps = std::min(kStepsPerWord, longest - j);
        for (size_t s = 0; s < steps; ++s) {
            for (size_t v = 0; v < kVectors; ++v) {
                const __mmask8 active = _mm512_cmplt_epi64_mask(position[v], laneLengths[v]);
                const __m512i cls = _mm512_and_si512(word[v], lowByte);
                word[v] = _mm512_maskz_srli_epi64(kAllLanes, word[v], 8);
                position[v] = _mm512_add_epi64(position[v], one);
                if constexpr (kBlocks == 1) {
                    const __m512i equal = _mm512_mask_i64gather_epi64(none, active, cls, masks, 8);
                    const __m512i column = columns[0][v];
                    const __m512i added = _mm512_add_epi64(column, _mm512_and_si512(column, equal));
                    // added | (column & ~equal)
                    columns[0][v] = _mm512_ternarylogic_epi64(added, column, equal, 0xF4);
                } else {
                    const __m512i row = _mm512_maskz_slli_epi64(kAllLanes, cls, 1);
                    const __m512i equalLow =
                        _mm512_mask_i64gather_epi64(none, active, row, masks, 8);
                    const __m512i equalHigh =
                        _mm512_mask_i64gather_epi64(none, active, row, masks + 1, 8);
                    const __m512i low = columns[0][v];
                    const __m512i high = columns[1][v];
                    const __m512i addedLow = _mm512_add_epi64(low, _mm512_and_si512(low, equalLow));
                    const __mmask8 carry = _mm512_cmplt_epu64_mask(addedLow, low);
                    __m512i addedHigh = _mm512_add_epi64(high, _mm512_and_si512(high, equalHigh));
                    addedHigh = _mm512_mask_add_epi64(addedHigh, carry, addedHigh, one);
                    columns[0][v] = _mm512_ternarylogic_epi64(addedLow, low, equalLow, 0xF4);
                    columns[1][v] = _mm512_ternarylogic_epi64(addedHigh, high, equalHigh, 0xF4);
                }
            }
        }
    }
    alignas(64) uint64_t finished[kBlocks][kTmWideLanes];
    for (size_t b = 0; b < kBlocks; ++b) {
        for (size_t v = 0; v < kVectors; ++v) {
            _mm512_store_si512(finished[b] + v * kLanesPerVector, columns[b][v]);
        }
    }
    Lined<kBlocks>(finished, lastRows, count, common);
}

// The same on 256-bit vectors, whose lanes are chosen by all-set masks and
// compared signed only: the carry out of the first block is found by
// comparing with the sign bits flipped.
template <size_t kBlocks>
__attribute__((target("avx2"))) void CommonLengths256(const uint64_t* classMasks, uint64_t lastRows,
                                                      const uint8_t* const* classes,
                                                      const size_t* lengths, size_t count,
                                                      size_t* common) {
    constexpr size_t kLanesPerVector = 4;
    constexpr size_t kVectors = kTmWideLanes / kLanesPerVector;
    alignas(32) int64_t lanesLength[kTmWideLanes] = {};
    alignas(32) uint64_t words[kTmWideLanes] = {};
    size_t longest = 0;
    for (size_t lane = 0; lane < count; ++lane) {
        lanesLength[lane] = static_cast<int64_t>(lengths[lane]);
        longest = std::max(longest, lengths[lane]);
    }
    __m256i columns[kBlocks][kVectors];
    __m256i laneLengths[kVectors];
    for (size_t v = 0; v < kVectors; ++v) {
        for (size_t b = 0; b < kBlocks; ++b) {
            columns[b][v] = _mm256_set1_epi64x(-1);
        }
        laneLengths[v] =
            _mm256_load_si256(reinterpret_cast<const __m256i*>(lanesLength + v * kLanesPerVector));
    }
    const __m256i lowByte = _mm256_set1_epi64x(0xFF);
    const __m256i one = _mm256_set1_epi64x(1);
    const __m256i sign = _mm256_set1_epi64x(INT64_MIN);
    const __m256i none = _mm256_setzero_si256();
    const auto* masks = reinterpret_cast<const long long*>(classMasks);
    for (size_t j = 0; j < longest; j += kStepsPerWord) {
        NextWords(classes, lengths, count, j, words);
        __m256i word[kVectors];
        __m256i position[kVectors];
        for (size_t v = 0; v < kVectors; ++v) {
            word[v] =
                _mm256_load_si256(reinterpret_cast<const __m256i*>(words + v * kLanesPerVector));
            position[v] = _mm256_set1_epi64x(static_cast<int64_t>(j));
        }
        const size_t steps = std::min(kStepsPerWord, longest - j);
        for (size_t s = 0; s < steps; ++s) {
            for (size_t v = 0; v < kVectors; ++v) {
                const __m256i active = _mm256_cmpgt_epi64(laneLengths[v], position[v]);
                const __m256i cls = _mm256_and_si256(word[v], lowByte);
                word[v] = _mm256_srli_epi64(word[v], 8);
                position[v] = _mm256_add_epi64(position[v], one);
                if constexpr (kBlocks == 1) {
                    const __m256i equal = _mm256_mask_i64gather_epi64(none, masks, cls, active, 8);
                    const __m256i column = columns[0][v];
                    const __m256i added = _mm256_add_epi64(column, _mm256_and_si256(column, equal));
                    columns[0][v] = _mm256_or_si256(added, _mm256_andnot_si256(equal, column));
                } else {
                    const __m256i row = _mm256_slli_epi64(cls, 1);
                    const __m256i equalLow =
                        _mm256_mask_i64gather_epi64(none, masks, row, active, 8);
                    const __m256i equalHigh =
                        _mm256_mask_i64gather_epi64(none, masks + 1, row, active, 8);
                    const __m256i low = columns[0][v];
                    const __m256i high = columns[1][v];
                    const __m256i addedLow = _mm256_add_epi64(low, _mm256_and_si256(low, equalLow));
                    // All set where addedLow < low unsigned: the sum wrapped.
                    const __m256i carry = _mm256_cmpgt_epi64(_mm256_xor_si256(low, sign),
                                                             _mm256_xor_si256(addedLow, sign));
                    const __m256i addedHigh = _mm256_sub_epi64(
                        _mm256_add_epi64(high, _mm256_and_si256(high, equalHigh)), carry);
                    columns[0][v] = _mm256_or_si256(addedLow, _mm256_andnot_si256(equalLow, low));
                    columns[1][v] =
                        _mm256_or_si256(addedHigh, _mm256_andnot_si256(equalHigh, high));
                }
            }
        }
    }
    alignas(32) uint64_t finished[kBlocks][kTmWideLanes];
    for (size_t b = 0; b < kBlocks; ++b) {
        for (size_t v = 0; v < kVectors; ++v) {
            _mm256_store_si256(reinterpret_cast<__m256i*>(finished[b] + v * kLanesPerVector),
                               columns[b][v]);
        }
    }
    Lined<kBlocks>(finished, lastRows, count, common);
}

}  // namespace

TmVectors TmWidestVectors() {
    static const TmVectors widest =
        __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") ? TmVectors::kAvx512
        : __builtin_cpu_supports("avx2")                                        ? TmVectors::kAvx2
                                                                                : TmVectors::kNone;
    return widest;
}

void TmWideCommonLengths(TmVectors vectors, const uint64_t* classMasks, size_t blocks,
                         uint64_t lastRows, const uint8_t* const* classes, const size_t* lengths,
                         size_t count, size_t* common) {
    if (vectors == TmVectors::kAvx512) {
        if (blocks == 1) {
            CommonLengths512<1>(classMasks, lastRows, classes, lengths, count, common);
        } else {
            CommonLengths512<2>(classMasks, lastRows, classes, lengths, count, common);
        }
    } else if (blocks == 1) {
        CommonLengths256<1>(classMasks, lastRows, classes, lengths, count, common);
    } else {
        CommonLengths256<2>(classMasks, lastRows, classes, lengths, count, common);
    }
}

}  // namespace pellum
