// The longest common subsequence and the edit distance of a query's token
// classes with those of up to kTmWideLanes candidates at once, on the processor's vectors: four
// candidates to a 256-bit vector (AVX2) or eight to a 512-bit one
// (AVX-512), several vectors side by side, each column step one table
// look-up for a whole vector. The figures are those of the one-by-one
// computation (CtmQueryScorer).
#pragma once

#include <cstddef>
#include <cstdint>

namespace pellum {

inline constexpr size_t kTmWideLanes = 16;
// Queries of up to this many blocks of 64 tokens.
inline constexpr size_t kTmWideBlocks = 4;

// Narrowest first: a processor that has a kind has those before it.
// kAvx512 stands for the foundation and the byte and word instructions,
// kAvx512Bytes for those and the byte permutes and compress (VBMI, VBMI2).
enum class TmVectors { kNone, kAvx2, kAvx512, kAvx512Bytes };

// The widest this processor has.
TmVectors TmWidestVectors();

// For each candidate, lengths[i] classes from classes[i], how many of the
// query's tokens a longest common subsequence lines up. classMasks holds,
// per class and then per block of 64 of the query's tokens, where the query
// holds a token of that class; blocks is 1 to kTmWideBlocks; lastRows masks
// the query's tokens in the last block. Each candidate's classes are read a
// word at a time: the bytes up to eight past its end must be readable
// (CtmTokenCache::kClassPadding). vectors is kAvx2 or kAvx512, at most
// TmWidestVectors().
void TmWideCommonLengths(TmVectors vectors, const uint64_t* classMasks, size_t blocks,
                         uint64_t lastRows, const uint8_t* const* classes, const size_t* lengths,
                         size_t count, size_t* common);

// Writes to out, in order, the classes whose byte in present (256 bytes,
// one per class) is not zero, and answers how many. Reads the classes 64
// bytes at a time and writes as many at once: out must have room for
// length + kTmPresentSlack bytes. On kAvx512Bytes only.
inline constexpr size_t kTmPresentSlack = 64;
size_t TmWidePresent(const uint8_t* present, const uint8_t* classes, size_t length, uint8_t* out);

// For each candidate as above, the edit distance of the query's n tokens
// (at least one) to its classes, on 512-bit vectors (kAvx512 only), with
// the same table of masks; its classes are read as above.
void TmWideDistances(const uint64_t* classMasks, size_t blocks, size_t n,
                     const uint8_t* const* classes, const size_t* lengths, size_t count,
                     size_t* distances);

}  // namespace pellum
