/*
 * Scores how alike two token lists are and marks where they part, comparing tokens by their text
 * alone. TmSimilarity works out the edit distance one table row at a time and hands it to TmScore.
 * TmDiffering keeps its whole table, because it walks through it afterwards.
 */
#include "components/pellum400/store/tmSimilarity.h"

#include <algorithm>

namespace pellum {

int TmScore(size_t distance, size_t queryLength, size_t candidateLength) {
    size_t longer = std::max(queryLength, candidateLength);
    if (longer == 0) {
        return 100;
    }
    // The cap keeps the unsigned subtraction from wrapping; distance 1 with lengths 2 and 3 gives
    // 200 / 3, so 66.
    return static_cast<int>(100 * (longer - std::min(distance, longer)) / longer);
}

int TmSimilarity(const std::vector<TmToken>& query, const std::vector<TmToken>& candidate) {
    size_t n = query.size();
    size_t m = candidate.size();
    std::vector<size_t> row(m + 1);
    for (size_t j = 0; j <= m; ++j) {
        row[j] = j;
    }
    for (size_t i = 1; i <= n; ++i) {
        // Keeps the previous row's entry for j - 1, which the single row overwrites before the
        // next column needs it.
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= m; ++j) {
            size_t above = row[j];
            size_t replace = diagonal + (query[i - 1].text == candidate[j - 1].text ? 0 : 1);
            row[j] = std::min({replace, above + 1, row[j - 1] + 1});
            diagonal = above;
        }
    }
    return TmScore(row[m], n, m);
}

std::vector<bool> TmDiffering(const std::vector<TmToken>& query,
                              const std::vector<TmToken>& candidate) {
    size_t n = query.size();
    size_t m = candidate.size();
    // common(i, j): the longest common subsequence of the tails from i and j.
    std::vector<size_t> table((n + 1) * (m + 1));
    auto common = [&](size_t i, size_t j) -> size_t& { return table[i * (m + 1) + j]; };
    // Filled from the ends, as each entry needs later ones; the extra row and column stay 0.
    for (size_t i = n; i-- > 0;) {
        for (size_t j = m; j-- > 0;) {
            common(i, j) = query[i].text == candidate[j].text
                               ? common(i + 1, j + 1) + 1
                               : std::max(common(i + 1, j), common(i, j + 1));
        }
    }
    std::vector<bool> differs(m, true);
    // For a b c against a x b c only x stays marked; candidate tokens left when the query ends
    // stay marked too.
    for (size_t i = 0, j = 0; i < n && j < m;) {
        if (query[i].text == candidate[j].text) {
            differs[j] = false;
            ++i;
            ++j;
        } else if (common(i + 1, j) >= common(i, j + 1)) {
            ++i;
        } else {
            ++j;
        }
    }
    return differs;
}

}  // namespace pellum
