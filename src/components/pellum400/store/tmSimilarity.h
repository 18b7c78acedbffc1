// Similarity of two token sequences: 100 * (1 - d / max(n, m)) rounded down,
// where d is the token-level edit distance (insert, delete, replace, each 1)
// and n, m the lengths; two empty sequences are 100 alike.
#pragma once

#include <string>
#include <vector>

#include "components/pellum400/store/tmText.h"

namespace pellum {

int TmSimilarity(const std::vector<TmToken>& query, const std::vector<TmToken>& candidate);
// For each candidate token whether it differs from the query: the tokens
// outside a longest run of tokens the two have in common, in order. An
// alignment rather than a comparison place by place, so that a word added
// or dropped early does not mark every word after it.
std::vector<bool> TmDiffering(const std::vector<TmToken>& query,
                              const std::vector<TmToken>& candidate);
// The score for an edit distance between sequences of the given lengths.
int TmScore(size_t distance, size_t queryLength, size_t candidateLength);

}  // namespace pellum
