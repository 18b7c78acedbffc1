// The similar-sentence search of one store: the best pairs by the token
// similarity of their source to the sentence, at least minScore alike, best
// first (equal scores newest first). The answer is the same as scoring every
// pair.
//
// A pair's score is at most 100 * h / max(n, m), where n and m are the
// sentence's and the pair's token counts and h the number of the sentence's
// tokens the pair can match, each occurrence of a text counted as often as
// the pair has the text (no more tokens can line up). The search counts h
// for every pair at once from the posting lists of the store's token cache,
// then scores the pairs by their tokens in the cache, without a database
// read, in bands of h, the highest first, each pair in order of the memory
// within its band, skipping those whose h or length keeps them under the
// lowest score that counts: minScore, rising to the k-th best score found
// (and one above it for a pair older than the k-th best, which a tie leaves
// out). Before the exact score a pair must pass the bound of the longest
// common subsequence of its token classes, worked out from those of its
// classes that the sentence holds, which most fail, then the score by
// classes, which most of the rest fail. Pairs added since the
// lists were built are scored one by one, each dropped when its length
// keeps it under that score. Only a pair that enters the best is read. On
// a large memory the counting and scoring run on the store's scoring
// threads; the answer is the same. A search given a stop flag ends with
// kTmStopped soon after the flag is set, also while the cache is first
// read, and returns only when none of its threads works any more.
#pragma once

#include <atomic>
#include <functional>
#include <string_view>
#include <vector>

#include "components/pellum400/store/tmHit.h"
#include "components/pellum400/store/tmStore.h"

namespace pellum {

class CtmSimilarSearch {
  public:
    explicit CtmSimilarSearch(CtmStore& store, const std::atomic<bool>* stop = nullptr);
    // Asks stopped() instead of a flag, between pieces of the work and from
    // any of the search's threads at once: it answers kTmStopped when
    // stopped() answered true.
    CtmSimilarSearch(CtmStore& store, std::function<bool()> stopped);

    int Search(std::string_view sentence, size_t k, int minScore, std::vector<TmHit>* hits);

    // Memories of fewer pairs are searched on the searching thread alone:
    // waking the others costs more than they save, most on a busy machine.
    // On a larger one each step shares its work out only when there is
    // enough of it: a search of few candidates stays on the searching thread.
    static constexpr size_t kPairsForThreads = 65536;
    // Shares the work out from this many pairs on instead, and each step's
    // from as much work on (candidates, list entries) where that is less
    // than it would be.
    void SetPairsForThreads(size_t pairs) { pairsForThreads_ = pairs; }

  private:
    // Reads the pairs of the hits found by their ids; false when one is
    // missing.
    bool ReadPairs(std::vector<TmHit>& hits);

    CtmStore& store_;
    std::function<bool()> stopped_;
    size_t pairsForThreads_ = kPairsForThreads;
    CtmStatement pair_;
    // How many of the sentence's terms each place holds.
    std::vector<uint8_t> counts_;
};

}  // namespace pellum
