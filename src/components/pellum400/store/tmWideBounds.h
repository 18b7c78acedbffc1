// The longest common subsequence of a query's token classes with those of
// up to kTmWideLanes candidates at once, on the processor's 512-bit vectors:
// eight candidates to a vector, two vectors side by side, each column step
// one table look-up for eight candidates at a time. The figures are those
// of the one-by-one computation (CtmQueryScorer).
#pragma once

#include <cstddef>
#include <cstdint>

namespace pellum {

inline constexpr size_t kTmWideLanes = 16;

// Whether this processor has the vectors (AVX-512 Foundation).
bool TmWideBoundsAvailable();

// For each candidate, lengths[i] classes from classes[i], how many of the
// query's tokens a longest common subsequence lines up. classMasks holds,
// per class and then per block of 64 of the query's tokens, where the query
// holds a token of that class; blocks is 1 or 2; lastRows masks the query's
// tokens in the last block. Call only when TmWideBoundsAvailable().
void TmWideCommonLengths(const uint64_t* classMasks, size_t blocks, uint64_t lastRows,
                         const uint8_t* const* classes, const size_t* lengths, size_t count,
                         size_t* common);

}  // namespace pellum
