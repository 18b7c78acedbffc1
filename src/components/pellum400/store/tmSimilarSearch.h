// The similar-sentence search of one store: the best pairs by the token
// similarity of their source to the sentence, at least minScore alike, best
// first (equal scores newest first).
//
// Candidates come from the token index. A pair that lacks q of the
// sentence's distinct indexed tokens is at least q edits away, so its score
// is at most 100 * n / (n + q) (n = the sentence's token count). The search
// probes the rarest tokens until a pair that lacks all of them could not
// reach minScore, counts for each candidate how many probes it holds, and
// scores candidates from the most probes down until that bound falls below
// the k-th best score found. Rarer tokens probed afterwards count only for
// pairs already found and sharpen their bounds. The answer is the same as
// scoring every pair.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "components/pellum400/store/tmHit.h"
#include "components/pellum400/store/tmStore.h"

namespace pellum {

class CtmSimilarSearch {
  public:
    explicit CtmSimilarSearch(CtmStore& store);

    int Search(std::string_view sentence, size_t k, int minScore, std::vector<TmHit>* hits);

  private:
    struct Term {
        std::string text;
        int64_t documents = 0;
    };

    // Reads the pairs that hold the term: with add, counts every one; else
    // only those already held. False on a database failure.
    bool Probe(const Term& term, bool add, std::unordered_map<int64_t, int>* held, int64_t* read);

    CtmStore& store_;
    CtmStatement termCount_;
    CtmStatement postings_;
    CtmStatement pair_;
};

}  // namespace pellum
