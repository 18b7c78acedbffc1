// Similarity of two token sequences: 100 * (1 - d / max(n, m)) rounded down,
// where d is the token-level edit distance (insert, delete, replace, each 1)
// and n, m the lengths; two empty sequences are 100 alike.
#pragma once

#include <string>
#include <vector>

#include "components/pellum400/store/tmText.h"

namespace pellum {

int TmSimilarity(const std::vector<TmToken>& query, const std::vector<TmToken>& candidate);
// The same, and for each candidate token whether it differs from the query
// (replaced or inserted on the way from the query to the candidate).
int TmSimilarity(const std::vector<TmToken>& query, const std::vector<TmToken>& candidate,
                 std::vector<bool>* differs);
// The score for an edit distance between sequences of the given lengths.
int TmScore(size_t distance, size_t queryLength, size_t candidateLength);

}  // namespace pellum
