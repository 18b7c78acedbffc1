#include "components/pellum400/store/tmSimilarity.h"

#include <algorithm>

namespace pellum {

int TmScore(size_t distance, size_t queryLength, size_t candidateLength) {
    size_t longer = std::max(queryLength, candidateLength);
    if (longer == 0) {
        return 100;
    }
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

int TmSimilarity(const std::vector<TmToken>& query, const std::vector<TmToken>& candidate,
                 std::vector<bool>* differs) {
    size_t n = query.size();
    size_t m = candidate.size();
    std::vector<size_t> table((n + 1) * (m + 1));
    auto at = [&](size_t i, size_t j) -> size_t& { return table[i * (m + 1) + j]; };
    for (size_t i = 0; i <= n; ++i) {
        at(i, 0) = i;
    }
    for (size_t j = 0; j <= m; ++j) {
        at(0, j) = j;
    }
    for (size_t i = 1; i <= n; ++i) {
        for (size_t j = 1; j <= m; ++j) {
            size_t replace =
                at(i - 1, j - 1) + (query[i - 1].text == candidate[j - 1].text ? 0 : 1);
            at(i, j) = std::min({replace, at(i - 1, j) + 1, at(i, j - 1) + 1});
        }
    }
    differs->assign(m, false);
    size_t i = n;
    size_t j = m;
    while (j > 0) {
        if (i > 0 &&
            at(i, j) == at(i - 1, j - 1) + (query[i - 1].text == candidate[j - 1].text ? 0 : 1)) {
            (*differs)[j - 1] = query[i - 1].text != candidate[j - 1].text;
            --i;
            --j;
        } else if (i > 0 && at(i, j) == at(i - 1, j) + 1) {
            --i;
        } else {
            (*differs)[j - 1] = true;
            --j;
        }
    }
    return TmScore(at(n, m), n, m);
}

}  // namespace pellum
