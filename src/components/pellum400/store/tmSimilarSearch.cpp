#include "components/pellum400/store/tmSimilarSearch.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <unordered_map>

#include "components/pellum400/store/tmSimilarity.h"
#include "components/pellum400/store/tmText.h"
#include "components/pellum400/store/tmTokenIds.h"

namespace pellum {

namespace {

// How many pairs are scored between looks at the stop flag.
constexpr size_t kScoredBetweenChecks = 4096;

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

// Appends the places below size whose count is at least least and that
// accept(place) takes.
template <class Accept>
void Gather(const std::vector<uint8_t>& counts, size_t size, unsigned least, Accept accept,
            std::vector<uint32_t>* places) {
    auto take = [&](size_t place) {
        if (counts[place] >= least && accept(place)) {
            places->push_back(static_cast<uint32_t>(place));
        }
    };
    size_t place = 0;
    if (least <= 128) {
        // Eight counts at a time: adding 128 - least to each sets its high
        // bit where it is at least least, a count above 127 has it set
        // already. A carry out of one count may set the next one's bit as
        // well, so a set bit says where to look, never where not to.
        constexpr uint64_t kOnes = 0x0101010101010101ull;
        const uint64_t add = kOnes * (128 - least);
        for (; place + 8 <= size; place += 8) {
            uint64_t eight;
            std::memcpy(&eight, counts.data() + place, sizeof eight);
            if ((((eight + add) | eight) & (kOnes * 0x80)) != 0) {
                for (size_t i = place; i < place + 8; ++i) {
                    take(i);
                }
            }
        }
    }
    for (; place < size; ++place) {
        take(place);
    }
}

// The places ordered by their counts, highest first: a counting sort.
std::vector<uint32_t> HighestFirst(const std::vector<uint32_t>& places,
                                   const std::vector<uint8_t>& counts) {
    std::vector<size_t> starts(UINT8_MAX + 2, 0);
    for (uint32_t place : places) {
        ++starts[UINT8_MAX - counts[place] + 1];
    }
    for (size_t i = 1; i < starts.size(); ++i) {
        starts[i] += starts[i - 1];
    }
    std::vector<uint32_t> ordered(places.size());
    for (uint32_t place : places) {
        ordered[starts[UINT8_MAX - counts[place]]++] = place;
    }
    return ordered;
}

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
    const CtmTokenIndex& index = cache.Index();
    const auto n = static_cast<int64_t>(query.size());
    const std::vector<uint64_t> queryIds = TmTokenIds(query);
    CtmQueryScorer scorer(queryIds);
    scorer.Number(cache);
    CtopHits top(k, std::clamp(minScore, 1, 100));
    // A pair holding this many of the sentence's tokens may still score the floor.
    auto reachable = [&](int64_t held) { return 100 * held >= top.Floor() * n; };
    // The same for a pair of m tokens: it cannot hold more than it has.
    auto fits = [&](int64_t held, int64_t m) {
        return 100 * std::min(held, m) >= top.Floor() * std::max(n, m);
    };
    auto stopped = [&] { return stop_ != nullptr && stop_->load(); };

    // The sentence's terms that listed pairs hold, the cheapest to count
    // first; a count stays within a byte, the terms past that are left
    // uncounted and every pair may hold them.
    std::vector<uint32_t> terms;
    std::unordered_map<uint32_t, uint32_t> occurrences;
    for (uint64_t id : queryIds) {
        const uint32_t number = cache.Number(id);
        if (number == CtmTokenCache::kUnknown) {
            continue;
        }
        const uint32_t term = index.TermOf(number, ++occurrences[number]);
        if (term != CtmTokenIndex::kNoTerm) {
            terms.push_back(term);
        }
    }
    std::stable_sort(terms.begin(), terms.end(),
                     [&](uint32_t a, uint32_t b) { return index.Cost(a) < index.Cost(b); });
    const size_t counted = std::min<size_t>(terms.size(), UINT8_MAX);
    const auto uncounted = static_cast<int64_t>(terms.size() - counted);
    counts_.assign(index.CountsSize(), 0);
    if (!index.Count(std::span(terms.data(), counted), counts_.data(), stopped)) {
        return kTmStopped;
    }

    size_t judged = 0;
    // Scores the pair at a place, kept by its id only: the best are read at
    // the end. False when stopped.
    auto judge = [&](size_t place) {
        if (++judged % kScoredBetweenChecks == 0 && stopped()) {
            return false;
        }
        const int64_t id = cache.IdAt(place);
        const int similarity = scorer.Score(cache.Tokens(place), cache.Length(place));
        if (top.Wants(similarity, id)) {
            top.Add({TmPair{id, {}, {}, 0, 0, {}}, similarity, {}});
        }
        return true;
    };
    // The listed pairs that may reach the floor, holding most first, until
    // the rest cannot.
    const int64_t least = (top.Floor() * n + 99) / 100 - uncounted;
    candidates_.clear();
    const uint8_t* lengths = index.Lengths();
    Gather(
        counts_, index.Places(), static_cast<unsigned>(std::max<int64_t>(least, 0)),
        [&](size_t place) {
            return lengths[place] == UINT8_MAX || fits(counts_[place] + uncounted, lengths[place]);
        },
        &candidates_);
    for (uint32_t place : HighestFirst(candidates_, counts_)) {
        const int64_t held = counts_[place] + uncounted;
        if (!reachable(held)) {
            break;
        }
        if (cache.Held(place) && fits(held, static_cast<int64_t>(cache.Length(place))) &&
            !judge(place)) {
            return kTmStopped;
        }
    }
    // The pairs added since the lists were built.
    for (size_t place = index.Places(); place < cache.Places(); ++place) {
        if (cache.Held(place) && fits(n, static_cast<int64_t>(cache.Length(place))) &&
            !judge(place)) {
            return kTmStopped;
        }
    }

    // A pair the cache holds but the memory not is damage.
    for (TmHit& hit : top.Hits()) {
        pair_.Reset().Bind(1, hit.pair.id);
        const bool read = pair_.Step() == SQLITE_ROW;
        if (read) {
            hit.pair = TmPairFromRow(pair_, 0);
        }
        pair_.Reset();
        if (!read) {
            return kTmErrDamaged;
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
