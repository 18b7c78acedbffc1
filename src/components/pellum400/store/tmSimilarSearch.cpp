#include "components/pellum400/store/tmSimilarSearch.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "components/pellum400/store/tmSimilarity.h"
#include "components/pellum400/store/tmText.h"
#include "components/pellum400/store/tmTokenIds.h"

namespace pellum {

namespace {

// Scoring a candidate costs about as much as reading this many postings.
constexpr int64_t kScoreCost = 15;
// Before a long list, this many candidates holding the most are scored per
// hit wanted, so that the floor rises close to where it ends.
constexpr size_t kLeadersPerHit = 8;
// Candidates are counted in an array indexed by pair id up to this id (two
// bytes a pair), in a hash table above it.
constexpr int64_t kDenseIds = int64_t{1} << 26;

struct Term {
    std::string text;
    int64_t documents = 0;
};

struct Candidate {
    int64_t id = 0;
    int held = 0;  // how many of the read terms the pair holds
};

// How many of the read terms each pair holds, for the pairs that hold one.
class CcandidateCounts {
  public:
    // terms: how many a pair can hold at most.
    CcandidateCounts(int64_t highestId, size_t terms) {
        if (highestId < kDenseIds && terms <= UINT16_MAX) {
            dense_.assign(static_cast<size_t>(std::max<int64_t>(highestId, 0) + 1), 0);
        }
    }
    // False for an id above the highest pair's.
    bool Known(int64_t id) const {
        return id >= 0 && (dense_.empty() || id < static_cast<int64_t>(dense_.size()));
    }
    int Held(int64_t id) const {
        if (!dense_.empty()) {
            return dense_[static_cast<size_t>(id)];
        }
        auto found = sparse_.find(id);
        return found == sparse_.end() ? 0 : found->second;
    }
    void Set(int64_t id, int held) {
        if (!dense_.empty()) {
            dense_[static_cast<size_t>(id)] = static_cast<uint16_t>(held);
        } else if (held == 0) {
            sparse_.erase(id);
        } else {
            sparse_[id] = held;
        }
    }
    // Counts one more term of the pair; true when it held none before.
    bool Add(int64_t id) {
        int held = Held(id);
        Set(id, held + 1);
        return held == 0;
    }

  private:
    std::vector<uint16_t> dense_;
    std::unordered_map<int64_t, int> sparse_;
};

// More held first, then the newer pair.
bool HoldsMore(const Candidate& a, const Candidate& b) {
    return a.held != b.held ? a.held > b.held : a.id > b.id;
}

// The candidates ordered by how many terms they hold, most first: a
// counting sort, since none holds more than the terms.
std::vector<Candidate> HeldMostFirst(const std::vector<Candidate>& candidates, size_t terms) {
    std::vector<size_t> starts(terms + 2, 0);
    for (const Candidate& candidate : candidates) {
        ++starts[terms - static_cast<size_t>(candidate.held) + 1];
    }
    for (size_t i = 1; i < starts.size(); ++i) {
        starts[i] += starts[i - 1];
    }
    std::vector<Candidate> ordered(candidates.size());
    for (const Candidate& candidate : candidates) {
        ordered[starts[terms - static_cast<size_t>(candidate.held)]++] = candidate;
    }
    return ordered;
}

// Better first: higher score, then the newer pair.
bool Better(const TmHit& a, const TmHit& b) {
    return a.score != b.score ? a.score > b.score : a.pair.id > b.pair.id;
}

// The top k so far, and the lowest score a pair needs to enter them.
class CtopHits {
  public:
    CtopHits(size_t k, int minScore) : k_(k), minScore_(minScore) {}

    int Floor() const { return hits_.size() == k_ ? hits_.back().score : minScore_; }
    bool Wants(int score, int64_t id) const {
        return score >= minScore_ && (hits_.size() < k_ || score > hits_.back().score ||
                                      (score == hits_.back().score && id > hits_.back().pair.id));
    }
    // Takes a hit that it wants.
    void Add(TmHit hit) {
        hits_.insert(std::upper_bound(hits_.begin(), hits_.end(), hit, Better), std::move(hit));
        if (hits_.size() > k_) {
            hits_.pop_back();
        }
    }
    std::vector<TmHit>& Hits() { return hits_; }

  private:
    size_t k_;
    int minScore_;
    std::vector<TmHit> hits_;
};

}  // namespace

CtmSimilarSearch::CtmSimilarSearch(CtmStore& store, const std::atomic<bool>* stop)
    : store_(store),
      stop_(stop),
      pair_(store.Db(), std::string("SELECT ") + kTmPairColumns + " FROM pairs WHERE id = ?") {}

int CtmSimilarSearch::Search(std::string_view sentence, size_t k, int minScore,
                             std::vector<TmHit>* hits) {
    hits->clear();
    if (!store_.IsOpen()) {
        return kTmErrOpen;
    }
    if (!store_.Tokens().Valid() || !pair_.Valid()) {
        return kTmErrNotMemory;
    }
    std::vector<TmToken> query = TmTokenize(sentence);
    if (query.empty() || k == 0) {
        return kTmOk;
    }
    // One read transaction for the many small reads: the file lock is taken
    // once instead of per statement, and every read sees the same snapshot.
    CtmReadTransaction snapshot(store_.Db());
    CtmTokenCache& cache = store_.TokenCache();
    if (int rc = cache.Refresh(store_.Db(), stop_); rc != kTmOk) {
        return rc;
    }
    const auto n = static_cast<int64_t>(query.size());
    CtmQueryScorer scorer(TmTokenIds(query));
    scorer.Number(cache);
    CtopHits top(k, std::clamp(minScore, 1, 100));
    // A pair matching this many of the sentence's tokens may still score the floor.
    auto reachable = [&](int64_t matched) { return 100 * matched >= top.Floor() * n; };
    // The same for a pair of m tokens: it cannot match more than it has.
    auto fits = [&](int64_t matched, int64_t m) {
        return 100 * std::min(matched, m) >= top.Floor() * std::max(n, m);
    };

    std::vector<Term> terms;
    for (std::string& text : TmOccurrenceTerms(query)) {
        Term term{std::move(text), 0};
        if (int rc = store_.Tokens().Count(term.text, &term.documents); rc != kTmOk) {
            return rc;
        }
        if (term.documents > 0) {
            terms.push_back(std::move(term));
        }
    }
    std::stable_sort(terms.begin(), terms.end(),
                     [](const Term& a, const Term& b) { return a.documents < b.documents; });
    auto unread = static_cast<int64_t>(terms.size());
    CcandidateCounts counts(cache.HighestId(), terms.size());

    std::unordered_set<int64_t> scored;
    // Scores a pair held at place by its tokens.
    auto judge = [&](int64_t id, size_t place) {
        int similarity = scorer.Score(cache.Tokens(place), cache.Length(place));
        if (!top.Wants(similarity, id)) {
            return kTmOk;
        }
        pair_.Reset().Bind(1, id);
        if (pair_.Step() != SQLITE_ROW) {
            pair_.Reset();
            return kTmErrDamaged;
        }
        top.Add({TmPairFromRow(pair_, 0), similarity, {}});
        pair_.Reset();
        return kTmOk;
    };
    // A list naming a pair that is not there is damaged.
    auto score = [&](int64_t id) {
        size_t place = 0;
        if (!scored.insert(id).second) {
            return kTmOk;
        }
        return cache.Find(id, &place) ? judge(id, place) : kTmErrDamaged;
    };
    // The candidates still able to score the floor, held most first.
    std::vector<Candidate> candidates;
    auto gather = [&] {
        candidates.clear();
        for (int64_t id : touched_) {
            int held = counts.Held(id);
            if (held > 0 && reachable(held + unread)) {
                candidates.push_back({id, held});
            } else {
                counts.Set(id, 0);
            }
        }
        touched_.clear();
        for (const Candidate& candidate : candidates) {
            touched_.push_back(candidate.id);
        }
    };
    // The candidates holding the most, scored so that the floor rises early.
    auto scoreLeaders = [&] {
        std::vector<Candidate> most(std::min(k * kLeadersPerHit, candidates.size()));
        std::partial_sort_copy(candidates.begin(), candidates.end(), most.begin(), most.end(),
                               HoldsMore);
        for (const Candidate& candidate : most) {
            if (int rc = score(candidate.id); rc != kTmOk) {
                return rc;
            }
        }
        return kTmOk;
    };

    auto stopped = [&] { return stop_ != nullptr && stop_->load(); };
    touched_.clear();
    std::vector<int64_t> ids;
    for (const Term& term : terms) {
        if (stopped()) {
            return kTmStopped;
        }
        bool open = reachable(unread);
        if (term.documents > kScoreCost * static_cast<int64_t>(k * kLeadersPerHit) &&
            term.documents > static_cast<int64_t>(touched_.size()) && !touched_.empty()) {
            // A long list ahead: the likeliest candidates scored first may
            // raise the floor enough to close the search or to skip it.
            // Picking them takes a pass over the candidates, so only before
            // a list longer than that.
            gather();
            if (int rc = scoreLeaders(); rc != kTmOk) {
                return rc;
            }
            gather();
            open = reachable(unread);
            if (!open && static_cast<int64_t>(candidates.size()) * kScoreCost < term.documents) {
                break;
            }
        }
        if (!open && touched_.empty()) {
            break;
        }
        if (int rc = store_.Tokens().Read(term.text, &ids); rc != kTmOk) {
            return rc;
        }
        --unread;
        for (int64_t id : ids) {
            if (!counts.Known(id)) {
                return kTmErrDamaged;
            }
            if (open) {
                if (counts.Add(id)) {
                    touched_.push_back(id);
                }
            } else if (int held = counts.Held(id); held > 0) {
                counts.Set(id, held + 1);
            }
        }
    }

    // The leaders first, so that the floor rises; then the rest, those
    // holding most first, each dropped when its length keeps it under the
    // floor.
    gather();
    if (int rc = scoreLeaders(); rc != kTmOk) {
        return rc;
    }
    for (int64_t id : scored) {
        counts.Set(id, 0);
    }
    gather();
    // How many candidates are scored between looks at the stop flag.
    constexpr size_t kScoredBetweenChecks = 4096;
    size_t judged = 0;
    for (const Candidate& candidate : HeldMostFirst(candidates, terms.size())) {
        if (!reachable(candidate.held + unread)) {
            break;
        }
        if (++judged % kScoredBetweenChecks == 0 && stopped()) {
            return kTmStopped;
        }
        size_t place = 0;
        if (!cache.Find(candidate.id, &place)) {
            return kTmErrDamaged;
        }
        if (!fits(candidate.held + unread, static_cast<int64_t>(cache.Length(place)))) {
            continue;
        }
        if (int rc = judge(candidate.id, place); rc != kTmOk) {
            return rc;
        }
    }

    *hits = std::move(top.Hits());
    for (TmHit& hit : *hits) {
        std::vector<TmToken> tokens = TmTokenize(hit.pair.source);
        std::vector<bool> differs = TmDiffering(query, tokens);
        for (size_t i = 0; i < tokens.size(); ++i) {
            if (differs[i]) {
                hit.differing.emplace_back(tokens[i].begin, tokens[i].end);
            }
        }
    }
    return kTmOk;
}

}  // namespace pellum
