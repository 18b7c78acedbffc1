// The similar-sentence search of one store: the best pairs by the token
// similarity of their source to the sentence, at least minScore alike, best
// first (equal scores newest first). The answer is the same as scoring every
// pair.
//
// A pair's score is at most 100 * h / max(n, m), where n and m are the
// sentence's and the pair's token counts and h the number of the sentence's
// tokens the pair can match, each occurrence of a text counted as often as
// the pair has the text (no more tokens can line up). The search reads the
// posting lists of the sentence's tokens from the rarest, counting for each
// pair how many it holds; once the tokens still unread could not lift a pair
// holding none of the read ones to the lowest score that counts, no pair
// outside the candidates found so far can qualify, and later lists only add
// to the candidates' counts. A candidate is dropped as soon as its count and
// the unread tokens cannot reach that score. That score starts at minScore
// and rises to the k-th best score found: before each long list the
// candidates holding the most are scored, which may close the search
// earlier or make the list not worth reading. Candidates are scored by the
// store's cache of every source's tokens, never by their text and without a
// database read: the leaders first, then the rest holding most first, each
// dropped when its token count keeps it under the floor. Only a pair that
// enters the best is read. A search given a stop flag ends with kTmStopped
// soon after the flag is set, also while the cache is first read.
#pragma once

#include <atomic>
#include <string_view>
#include <vector>

#include "components/pellum400/store/tmHit.h"
#include "components/pellum400/store/tmStore.h"

namespace pellum {

class CtmSimilarSearch {
  public:
    explicit CtmSimilarSearch(CtmStore& store, const std::atomic<bool>* stop = nullptr);

    int Search(std::string_view sentence, size_t k, int minScore, std::vector<TmHit>* hits);

  private:
    CtmStore& store_;
    const std::atomic<bool>* stop_;
    CtmStatement pair_;
    // The ids of the pairs that hold one of the terms read.
    std::vector<int64_t> touched_;
};

}  // namespace pellum
