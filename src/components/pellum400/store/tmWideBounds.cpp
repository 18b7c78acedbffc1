#include "components/pellum400/store/tmWideBounds.h"

#include <immintrin.h>

#include <algorithm>
#include <bit>
#include <cstring>

namespace pellum {

namespace {

// The candidates' classes are read eight at a time, a word per candidate
// gathered from where it stands, and taken from the word a byte a step.
constexpr size_t kStepsPerWord = 8;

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

constexpr size_t kLanesPer512 = 8;
constexpr size_t kVectors512 = kTmWideLanes / kLanesPer512;
// The shifts by their masked form: the unmasked one leaves GCC 12 warning of
// its own undefined filler.
constexpr __mmask8 kAll512 = 0xFF;

// Walks the candidates' classes side by side, eight to a vector: for each
// column step and vector, step(v, active, row) with the lanes whose
// candidate has a class there and each lane's row of the class masks (the
// class times kBlocks). The classes are read a word at a time, gathered
// from where each candidate still running stands: its padding makes the
// word's bytes past its end readable.
template <size_t kBlocks, class Step>
__attribute__((target("avx512f"), always_inline)) inline void WalkClasses512(
    const uint8_t* const* classes, const size_t* lengths, size_t count, Step step) {
    alignas(64) int64_t lanesLength[kTmWideLanes] = {};
    alignas(64) int64_t lanesClasses[kTmWideLanes] = {};
    size_t longest = 0;
    for (size_t lane = 0; lane < count; ++lane) {
        lanesLength[lane] = static_cast<int64_t>(lengths[lane]);
        lanesClasses[lane] = static_cast<int64_t>(reinterpret_cast<uintptr_t>(classes[lane]));
        longest = std::max(longest, lengths[lane]);
    }
    __m512i laneLengths[kVectors512];
    __m512i at[kVectors512];
    for (size_t v = 0; v < kVectors512; ++v) {
        laneLengths[v] = _mm512_load_si512(lanesLength + v * kLanesPer512);
        at[v] = _mm512_load_si512(lanesClasses + v * kLanesPer512);
    }
    const __m512i lowByte = _mm512_set1_epi64(0xFF);
    const __m512i one = _mm512_set1_epi64(1);
    const __m512i wordSteps = _mm512_set1_epi64(kStepsPerWord);
    for (size_t j = 0; j < longest; j += kStepsPerWord) {
        __m512i word[kVectors512];
        __m512i position[kVectors512];
        for (size_t v = 0; v < kVectors512; ++v) {
            position[v] = _mm512_set1_epi64(static_cast<int64_t>(j));
            const __mmask8 running = _mm512_cmplt_epi64_mask(position[v], laneLengths[v]);
            word[v] =
                _mm512_mask_i64gather_epi64(_mm512_setzero_si512(), running, at[v], nullptr, 1);
            at[v] = _mm512_add_epi64(at[v], wordSteps);
        }
        const size_t steps = std::min(kStepsPerWord, longest - j);
        for (size_t s = 0; s < steps; ++s) {
            for (size_t v = 0; v < kVectors512; ++v) {
                const __mmask8 active = _mm512_cmplt_epi64_mask(position[v], laneLengths[v]);
                const __m512i cls = _mm512_and_si512(word[v], lowByte);
                word[v] = _mm512_maskz_srli_epi64(kAll512, word[v], 8);
                position[v] = _mm512_add_epi64(position[v], one);
                __m512i row = cls;
                if constexpr (kBlocks == 2) {
                    row = _mm512_maskz_slli_epi64(kAll512, cls, 1);
                } else if constexpr (kBlocks == 3) {
                    row = _mm512_add_epi64(_mm512_maskz_slli_epi64(kAll512, cls, 1), cls);
                } else if constexpr (kBlocks == 4) {
                    row = _mm512_maskz_slli_epi64(kAll512, cls, 2);
                }
                step(v, active, row);
            }
        }
    }
}

// Allison and Dix's bit-vector form (as CtmQueryScorer computes it one
// candidate at a time): per column step, a candidate's mask of where the
// query holds its class; a matched bit's carry runs up to the next zero of
// the column, from each block into the next. A candidate past its end reads
// a clear mask, which leaves its column as it is.
template <size_t kBlocks>
__attribute__((target("avx512f"))) void CommonLengths512(const uint64_t* classMasks,
                                                         uint64_t lastRows,
                                                         const uint8_t* const* classes,
                                                         const size_t* lengths, size_t count,
                                                         size_t* common) {
    __m512i columns[kBlocks][kVectors512];
    for (size_t v = 0; v < kVectors512; ++v) {
        for (size_t b = 0; b < kBlocks; ++b) {
            columns[b][v] = _mm512_set1_epi64(-1);
        }
    }
    const __m512i one = _mm512_set1_epi64(1);
    const __m512i none = _mm512_setzero_si512();
    const auto* masks = reinterpret_cast<const long long*>(classMasks);
    WalkClasses512<kBlocks>(
        classes, lengths,
        count, [&](size_t v, __mmask8 active, __m512i row) __attribute__((target("avx512f"))) {
            __mmask8 carry = 0;
            for (size_t b = 0; b < kBlocks; ++b) {
                const __m512i equal = _mm512_mask_i64gather_epi64(none, active, row, masks + b, 8);
                const __m512i column = columns[b][v];
                const __m512i added = _mm512_add_epi64(column, _mm512_and_si512(column, equal));
                __m512i sum = added;
                if (b > 0) {
                    sum = _mm512_mask_add_epi64(added, carry, added, one);
                }
                if (b + 1 < kBlocks) {
                    carry = _mm512_cmplt_epu64_mask(added, column) |
                            _mm512_cmplt_epu64_mask(sum, added);
                }
                // sum | (column & ~equal)
                columns[b][v] = _mm512_ternarylogic_epi64(sum, column, equal, 0xF4);
            }
        });
    alignas(64) uint64_t finished[kBlocks][kTmWideLanes];
    for (size_t b = 0; b < kBlocks; ++b) {
        for (size_t v = 0; v < kVectors512; ++v) {
            _mm512_store_si512(finished[b] + v * kLanesPer512, columns[b][v]);
        }
    }
    Lined<kBlocks>(finished, lastRows, count, common);
}

// The same on 256-bit vectors, whose lanes are chosen by all-set masks and
// compared signed only: a carry out of a block is found by comparing with
// the sign bits flipped.
template <size_t kBlocks>
__attribute__((target("avx2"))) void CommonLengths256(const uint64_t* classMasks, uint64_t lastRows,
                                                      const uint8_t* const* classes,
                                                      const size_t* lengths, size_t count,
                                                      size_t* common) {
    constexpr size_t kLanesPerVector = 4;
    constexpr size_t kVectors = kTmWideLanes / kLanesPerVector;
    alignas(32) int64_t lanesLength[kTmWideLanes] = {};
    alignas(32) int64_t lanesClasses[kTmWideLanes] = {};
    size_t longest = 0;
    for (size_t lane = 0; lane < count; ++lane) {
        lanesLength[lane] = static_cast<int64_t>(lengths[lane]);
        lanesClasses[lane] = static_cast<int64_t>(reinterpret_cast<uintptr_t>(classes[lane]));
        longest = std::max(longest, lengths[lane]);
    }
    __m256i columns[kBlocks][kVectors];
    __m256i laneLengths[kVectors];
    __m256i at[kVectors];
    for (size_t v = 0; v < kVectors; ++v) {
        for (size_t b = 0; b < kBlocks; ++b) {
            columns[b][v] = _mm256_set1_epi64x(-1);
        }
        laneLengths[v] =
            _mm256_load_si256(reinterpret_cast<const __m256i*>(lanesLength + v * kLanesPerVector));
        at[v] =
            _mm256_load_si256(reinterpret_cast<const __m256i*>(lanesClasses + v * kLanesPerVector));
    }
    const __m256i lowByte = _mm256_set1_epi64x(0xFF);
    const __m256i one = _mm256_set1_epi64x(1);
    const __m256i wordSteps = _mm256_set1_epi64x(kStepsPerWord);
    const __m256i sign = _mm256_set1_epi64x(INT64_MIN);
    const __m256i none = _mm256_setzero_si256();
    const auto* masks = reinterpret_cast<const long long*>(classMasks);
    for (size_t j = 0; j < longest; j += kStepsPerWord) {
        __m256i word[kVectors];
        __m256i position[kVectors];
        for (size_t v = 0; v < kVectors; ++v) {
            position[v] = _mm256_set1_epi64x(static_cast<int64_t>(j));
            const __m256i running = _mm256_cmpgt_epi64(laneLengths[v], position[v]);
            word[v] = _mm256_mask_i64gather_epi64(none, nullptr, at[v], running, 1);
            at[v] = _mm256_add_epi64(at[v], wordSteps);
        }
        const size_t steps = std::min(kStepsPerWord, longest - j);
        for (size_t s = 0; s < steps; ++s) {
            for (size_t v = 0; v < kVectors; ++v) {
                const __m256i active = _mm256_cmpgt_epi64(laneLengths[v], position[v]);
                const __m256i cls = _mm256_and_si256(word[v], lowByte);
                word[v] = _mm256_srli_epi64(word[v], 8);
                position[v] = _mm256_add_epi64(position[v], one);
                __m256i row = cls;
                if constexpr (kBlocks == 2) {
                    row = _mm256_slli_epi64(cls, 1);
                } else if constexpr (kBlocks == 3) {
                    row = _mm256_add_epi64(_mm256_slli_epi64(cls, 1), cls);
                } else if constexpr (kBlocks == 4) {
                    row = _mm256_slli_epi64(cls, 2);
                }
                // All set where a carry enters the block.
                __m256i carry = none;
                for (size_t b = 0; b < kBlocks; ++b) {
                    const __m256i equal =
                        _mm256_mask_i64gather_epi64(none, masks + b, row, active, 8);
                    const __m256i column = columns[b][v];
                    const __m256i added = _mm256_add_epi64(column, _mm256_and_si256(column, equal));
                    const __m256i sum = _mm256_sub_epi64(added, carry);
                    if (b + 1 < kBlocks) {
                        // All set where a sum wrapped (unsigned less than its addend).
                        const __m256i wrapped = _mm256_cmpgt_epi64(_mm256_xor_si256(column, sign),
                                                                   _mm256_xor_si256(added, sign));
                        const __m256i carried = _mm256_cmpgt_epi64(_mm256_xor_si256(added, sign),
                                                                   _mm256_xor_si256(sum, sign));
                        carry = _mm256_or_si256(wrapped, carried);
                    }
                    columns[b][v] = _mm256_or_si256(sum, _mm256_andnot_si256(equal, column));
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

// Myers' bit-vector edit distance in Hyyro's blocked form (as
// CtmQueryScorer::Distance computes it one candidate at a time), eight
// candidates to a vector: per block the vertical +1 and -1 deltas of 64 rows
// of a column; the horizontal delta leaving a block's last row enters the
// next, the first block taking +1 from the table's top row. A candidate past
// its end keeps its column and distance.
template <size_t kBlocks>
__attribute__((target("avx512f"))) void Distances512(const uint64_t* classMasks, size_t n,
                                                     const uint8_t* const* classes,
                                                     const size_t* lengths, size_t count,
                                                     size_t* distances) {
    __m512i plus[kBlocks][kVectors512];
    __m512i minus[kBlocks][kVectors512];
    __m512i distance[kVectors512];
    for (size_t v = 0; v < kVectors512; ++v) {
        for (size_t b = 0; b < kBlocks; ++b) {
            plus[b][v] = _mm512_set1_epi64(-1);
            minus[b][v] = _mm512_setzero_si512();
        }
        distance[v] = _mm512_set1_epi64(static_cast<int64_t>(n));
    }
    const __m512i one = _mm512_set1_epi64(1);
    const __m512i none = _mm512_setzero_si512();
    const __m512i topBit = _mm512_set1_epi64(INT64_MIN);
    const __m512i lastRow = _mm512_set1_epi64(static_cast<int64_t>(uint64_t{1} << ((n - 1) % 64)));
    const auto* masks = reinterpret_cast<const long long*>(classMasks);
    WalkClasses512<kBlocks>(
        classes, lengths,
        count, [&](size_t v, __mmask8 active, __m512i row) __attribute__((target("avx512f"))) {
            // The horizontal delta entering the block, +1 into the first.
            __mmask8 carryPlus = kAll512;
            __mmask8 carryMinus = 0;
            for (size_t b = 0; b < kBlocks; ++b) {
                const __m512i p = plus[b][v];
                const __m512i m = minus[b][v];
                __m512i equal = _mm512_mask_i64gather_epi64(none, active, row, masks + b, 8);
                const __m512i xv = _mm512_or_si512(equal, m);
                equal = _mm512_mask_or_epi64(equal, carryMinus, equal, one);
                // (((equal & p) + p) ^ p) | equal
                const __m512i xh = _mm512_or_si512(
                    _mm512_xor_si512(_mm512_add_epi64(_mm512_and_si512(equal, p), p), p), equal);
                // m | ~(xh | p)
                const __m512i hp = _mm512_ternarylogic_epi64(m, xh, p, 0xF1);
                const __m512i hm = _mm512_and_si512(p, xh);
                const __m512i high = b + 1 == kBlocks ? lastRow : topBit;
                const __mmask8 outPlus = _mm512_test_epi64_mask(hp, high);
                const __mmask8 outMinus = _mm512_test_epi64_mask(hm, high);
                __m512i hpShifted = _mm512_maskz_slli_epi64(kAll512, hp, 1);
                __m512i hmShifted = _mm512_maskz_slli_epi64(kAll512, hm, 1);
                hpShifted = _mm512_mask_or_epi64(hpShifted, carryPlus, hpShifted, one);
                hmShifted = _mm512_mask_or_epi64(hmShifted, carryMinus, hmShifted, one);
                // hm | ~(xv | hp), and hp & xv, where the candidate runs
                plus[b][v] = _mm512_mask_mov_epi64(
                    p, active, _mm512_ternarylogic_epi64(hmShifted, xv, hpShifted, 0xF1));
                minus[b][v] = _mm512_mask_and_epi64(m, active, hpShifted, xv);
                carryPlus = outPlus;
                carryMinus = outMinus;
            }
            distance[v] = _mm512_mask_add_epi64(distance[v], active & carryPlus, distance[v], one);
            distance[v] = _mm512_mask_sub_epi64(distance[v], active & carryMinus, distance[v], one);
        });
    alignas(64) int64_t finished[kTmWideLanes];
    for (size_t v = 0; v < kVectors512; ++v) {
        _mm512_store_si512(finished + v * kLanesPer512, distance[v]);
    }
    for (size_t lane = 0; lane < count; ++lane) {
        distances[lane] = static_cast<size_t>(finished[lane]);
    }
}

template <size_t kBlocks>
void CommonLengthsOn(TmVectors vectors, const uint64_t* classMasks, uint64_t lastRows,
                     const uint8_t* const* classes, const size_t* lengths, size_t count,
                     size_t* common) {
    if (vectors >= TmVectors::kAvx512) {
        CommonLengths512<kBlocks>(classMasks, lastRows, classes, lengths, count, common);
    } else {
        CommonLengths256<kBlocks>(classMasks, lastRows, classes, lengths, count, common);
    }
}

}  // namespace

TmVectors TmWidestVectors() {
    static const TmVectors widest = [] {
        if (!__builtin_cpu_supports("avx512f") || !__builtin_cpu_supports("avx512bw")) {
            return __builtin_cpu_supports("avx2") ? TmVectors::kAvx2 : TmVectors::kNone;
        }
        return __builtin_cpu_supports("avx512vbmi") && __builtin_cpu_supports("avx512vbmi2")
                   ? TmVectors::kAvx512Bytes
                   : TmVectors::kAvx512;
    }();
    return widest;
}

// Each class's byte of present looked up 64 classes at a time, from the
// table's four quarters, and those whose byte is set compressed to the front.
__attribute__((target("avx512f,avx512bw,avx512vbmi,avx512vbmi2"))) size_t TmWidePresent(
    const uint8_t* present, const uint8_t* classes, size_t length, uint8_t* out) {
    constexpr size_t kBytes = 64;
    const __m512i quarter0 = _mm512_loadu_si512(present);
    const __m512i quarter1 = _mm512_loadu_si512(present + kBytes);
    const __m512i quarter2 = _mm512_loadu_si512(present + 2 * kBytes);
    const __m512i quarter3 = _mm512_loadu_si512(present + 3 * kBytes);
    size_t kept = 0;
    for (size_t at = 0; at < length; at += kBytes) {
        const size_t left = length - at;
        const __mmask64 valid = left >= kBytes ? ~__mmask64{0} : (__mmask64{1} << left) - 1;
        const __m512i chunk = _mm512_maskz_loadu_epi8(valid, classes + at);
        // Classes below 128 from the first half of the table, the others
        // (their high bit set) from the second.
        const __m512i low = _mm512_permutex2var_epi8(quarter0, chunk, quarter1);
        const __m512i high = _mm512_permutex2var_epi8(quarter2, chunk, quarter3);
        const __m512i found = _mm512_mask_blend_epi8(_mm512_movepi8_mask(chunk), low, high);
        const __mmask64 keep = _mm512_test_epi8_mask(found, found) & valid;
        _mm512_storeu_si512(out + kept, _mm512_maskz_compress_epi8(keep, chunk));
        kept += static_cast<size_t>(__builtin_popcountll(keep));
    }
    return kept;
}

void TmWideCommonLengths(TmVectors vectors, const uint64_t* classMasks, size_t blocks,
                         uint64_t lastRows, const uint8_t* const* classes, const size_t* lengths,
                         size_t count, size_t* common) {
    switch (blocks) {
        case 1:
            CommonLengthsOn<1>(vectors, classMasks, lastRows, classes, lengths, count, common);
            break;
        case 2:
            CommonLengthsOn<2>(vectors, classMasks, lastRows, classes, lengths, count, common);
            break;
        case 3:
            CommonLengthsOn<3>(vectors, classMasks, lastRows, classes, lengths, count, common);
            break;
        default:
            static_assert(kTmWideBlocks == 4);
            CommonLengthsOn<4>(vectors, classMasks, lastRows, classes, lengths, count, common);
            break;
    }
}

void TmWideDistances(const uint64_t* classMasks, size_t blocks, size_t n,
                     const uint8_t* const* classes, const size_t* lengths, size_t count,
                     size_t* distances) {
    switch (blocks) {
        case 1:
            Distances512<1>(classMasks, n, classes, lengths, count, distances);
            break;
        case 2:
            Distances512<2>(classMasks, n, classes, lengths, count, distances);
            break;
        case 3:
            Distances512<3>(classMasks, n, classes, lengths, count, distances);
            break;
        default:
            Distances512<4>(classMasks, n, classes, lengths, count, distances);
            break;
    }
}

}  // namespace pellum
