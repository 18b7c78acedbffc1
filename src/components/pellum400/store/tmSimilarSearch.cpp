#include "components/pellum400/store/tmSimilarSearch.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>

#include "components/pellum400/store/tmSimilarity.h"
#include "components/pellum400/store/tmText.h"
#include "components/pellum400/store/tmTokenIds.h"

namespace pellum {

namespace {

// How many pairs added since the lists were built are scored between looks
// at the stop flag; the listed ones are looked at each turn.
constexpr size_t kScoredBetweenChecks = 4096;
// How many candidates ahead of the one bounded the next ones' classes are
// fetched.
constexpr size_t kPrefetchAhead = 16;
// How many candidates a scoring thread takes at a time.
constexpr size_t kCandidatesPerTurn = 256;
// The places are gathered in parts of this many, each taken by one thread.
constexpr size_t kPlacesPerPart = 32768;
// Work smaller than these is done on the searching thread alone: on a busy
// machine the system may run a woken thread milliseconds late, and a part it
// took holds the search up until it has. Fewer candidates are gathered,
// ordered and bounded alone, fewer posting-list entries (a bitmap counted in
// the entries it costs) counted alone.
constexpr size_t kCandidatesForThreads = 16384;
constexpr size_t kEntriesForThreads = size_t{1} << 19;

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

// A place that may reach the floor, with where its token classes are read:
// its start is read from the cache in order while gathering, not out of
// order when bounding.
struct Candidate {
    const uint8_t* classes;
    uint32_t place;
    uint32_t length;
};

// The candidates among the places from begin to end, in order, and how many
// of them hold each count.
struct alignas(64) GatheredPart {
    std::vector<Candidate> candidates;
    std::array<size_t, UINT8_MAX + 1> holding{};
};

// Gathers the places from begin to end whose count is at least least and
// that accept(place) takes. Whether a place passes is as good as random: the
// places of eight counts are tested without a branch each, and a branch taken
// once for those that pass.
template <class Accept>
void Gather(const std::vector<uint8_t>& counts, const CtmTokenCache& cache, size_t begin,
            size_t end, unsigned least, Accept accept, GatheredPart* part) {
    auto takeAll = [&](size_t from, size_t to) {
        std::array<uint32_t, 8> holding;
        size_t held = 0;
        for (size_t place = from; place < to; ++place) {
            holding[held] = static_cast<uint32_t>(place);
            held += static_cast<size_t>(counts[place] >= least);
        }
        std::array<uint32_t, 8> passed;
        size_t passing = 0;
        for (size_t i = 0; i < held; ++i) {
            passed[passing] = holding[i];
            passing += static_cast<size_t>(accept(holding[i]));
        }
        for (size_t i = 0; i < passing; ++i) {
            const uint32_t place = passed[i];
            part->candidates.push_back(
                {cache.Classes(place), place, static_cast<uint32_t>(cache.Length(place))});
            ++part->holding[counts[place]];
        }
    };
    size_t place = begin;
    if (least <= 128) {
        // Eight counts at a time: adding 128 - least to each sets its high
        // bit where it is at least least, a count above 127 has it set
        // already. A carry out of one count may set the next one's bit as
        // well, so a set bit says where to look, never where not to.
        constexpr uint64_t kOnes = 0x0101010101010101ull;
        const uint64_t add = kOnes * (128 - least);
        for (; place + 8 <= end; place += 8) {
            uint64_t eight;
            std::memcpy(&eight, counts.data() + place, sizeof eight);
            if ((((eight + add) | eight) & (kOnes * 0x80)) != 0) {
                takeAll(place, place + 8);
            }
        }
    }
    for (; place < end; place += 8) {
        takeAll(place, std::min(place + 8, end));
    }
}

// Candidates waiting to be bounded side by side.
struct WaitingBatch {
    static constexpr size_t kSideBySide = CtmQueryScorer::kSideBySide;

    std::array<uint32_t, kSideBySide> places;
    std::array<const uint8_t*, kSideBySide> classes;
    std::array<size_t, kSideBySide> lengths;
    size_t count = 0;
};
// Candidates wait with those whose lengths lie in the same band of this
// many tokens, the last band open-ended.
constexpr size_t kLengthBand = 16;
constexpr size_t kLengthBands = 8;

// The candidates of the parts ordered by their counts, highest first,
// those of one count in the order of the parts: a counting sort, whose
// parts the calls run makes take in turn.
template <class Run>
std::vector<Candidate> HighestFirst(std::vector<GatheredPart>& parts,
                                    const std::vector<uint8_t>& counts, Run run) {
    size_t total = 0;
    for (size_t count = UINT8_MAX + 1; count-- > 0;) {
        for (GatheredPart& part : parts) {
            const size_t holding = part.holding[count];
            part.holding[count] = total;  // where the next one goes
            total += holding;
        }
    }
    std::vector<Candidate> ordered(total);
    std::atomic<size_t> next{0};
    run([&](size_t) {
        for (size_t taken; (taken = next.fetch_add(1)) < parts.size();) {
            GatheredPart& part = parts[taken];
            for (const Candidate& candidate : part.candidates) {
                ordered[part.holding[counts[candidate.place]]++] = candidate;
            }
        }
    });
    return ordered;
}

}  // namespace

CtmSimilarSearch::CtmSimilarSearch(CtmStore& store, const std::atomic<bool>* stop)
    : CtmSimilarSearch(
          store, stop == nullptr ? std::function<bool()>() : [stop] { return stop->load(); }) {}

CtmSimilarSearch::CtmSimilarSearch(CtmStore& store, std::function<bool()> stopped)
    : store_(store),
      stopped_(std::move(stopped)),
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
    if (int rc = cache.Refresh(store_.Db(), stopped_); rc != kTmOk) {
        return rc;
    }
    const CtmTokenIndex& index = cache.Index();
    const auto n = static_cast<int64_t>(query.size());
    const std::vector<uint64_t> queryIds = TmTokenIds(query);
    CtmQueryScorer scorer(queryIds);
    scorer.Number(cache);
    CtopHits top(k, std::clamp(minScore, 1, 100));
    // A pair holding this many of the sentence's tokens may still score floor.
    auto reachable = [&](int64_t held, int floor) { return 100 * held >= floor * n; };
    // The same for a pair of m tokens: it cannot hold more than it has.
    auto fits = [&](int64_t held, int64_t m, int floor) {
        return 100 * std::min(held, m) >= floor * std::max(n, m);
    };
    auto stopped = [&] { return stopped_ && stopped_(); };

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

    const size_t places = index.Places();
    CtmWorkers* threads = places >= pairsForThreads_ ? &store_.ScoringThreads() : nullptr;
    // Each step hands its work out only when there is enough of it.
    auto threadsFor = [&](size_t work, size_t worthFrom) {
        return work >= std::min(worthFrom, pairsForThreads_) ? threads : nullptr;
    };
    size_t entries = 0;
    for (size_t i = 0; i < counted; ++i) {
        entries += index.Cost(terms[i]);
    }
    counts_.assign(index.CountsSize(), 0);
    if (!index.Count(std::span(terms.data(), counted), counts_.data(), stopped,
                     threadsFor(entries, kEntriesForThreads))) {
        return kTmStopped;
    }

    // The listed pairs that may reach the floor, holding most first. The
    // first part of the places is gathered on the searching thread; the
    // rest go to several threads when that part says there are many
    // candidates, each thread taking the next part until none is left.
    const int64_t least = (top.Floor() * n + 99) / 100 - uncounted;
    const uint8_t* lengths = index.Lengths();
    auto runOn = [](CtmWorkers* on, const std::function<void(size_t)>& work) {
        if (on != nullptr) {
            on->Run(work);
        } else {
            work(0);
        }
    };
    std::vector<GatheredPart> parts((places + kPlacesPerPart - 1) / kPlacesPerPart);
    auto gatherPart = [&](size_t part) {
        if (part > 0) {
            // As many as the first part had and some: the parts are alike.
            parts[part].candidates.reserve(parts[0].candidates.size() +
                                           parts[0].candidates.size() / 4);
        }
        Gather(
            counts_, cache, part * kPlacesPerPart, std::min(places, (part + 1) * kPlacesPerPart),
            static_cast<unsigned>(std::max<int64_t>(least, 0)),
            [&](size_t place) {
                return (lengths[place] == UINT8_MAX) |
                       fits(counts_[place] + uncounted, lengths[place], top.Floor());
            },
            &parts[part]);
    };
    if (!parts.empty()) {
        gatherPart(0);
        std::atomic<size_t> nextPart{1};
        runOn(threadsFor(parts[0].candidates.size() * parts.size(), kCandidatesForThreads),
              [&](size_t) {
                  for (size_t part; (part = nextPart.fetch_add(1)) < parts.size();) {
                      gatherPart(part);
                  }
              });
    }
    size_t gathered = 0;
    for (const GatheredPart& part : parts) {
        gathered += part.candidates.size();
    }
    const std::vector<Candidate> ordered =
        HighestFirst(parts, counts_, [&](const std::function<void(size_t)>& work) {
            runOn(threadsFor(gathered, kCandidatesForThreads), work);
        });

    // The candidates are scored on several threads when there are many,
    // each taking the next few in order, into one best of all, by the
    // pair's id only: the best are read at the end. The lowest score that
    // counts rises with the best of all as soon as any thread finds a
    // better pair, and a pair that cannot reach it is not among the best.
    // Which thread scores which pair changes nothing: the best are those
    // first in one total order.
    std::atomic<size_t> next{0};
    std::mutex topGuard;
    std::atomic<int> floorNow{top.Floor()};
    std::atomic<bool> halted{false};
    auto floorSeen = [&] { return floorNow.load(std::memory_order_relaxed); };
    // The pair's id is read, from far in memory, only for a score that
    // may enter the best.
    auto score = [&](size_t place, const uint32_t* tokens, size_t length) {
        const int similarity = scorer.Score(tokens, length);
        if (similarity < floorSeen()) {
            return;
        }
        const int64_t id = cache.IdAt(place);
        std::lock_guard<std::mutex> lock(topGuard);
        if (top.Wants(similarity, id)) {
            top.Add({TmPair{id, {}, {}, 0, 0, {}}, similarity, {}});
            floorNow.store(top.Floor(), std::memory_order_relaxed);
        }
    };
    auto work = [&] {
        // The common subsequence's bound first, for several candidates side
        // by side: most fail it. Those side by side take as many steps as
        // the longest of them: candidates wait with others of about their
        // length.
        std::array<WaitingBatch, kLengthBands> batches{};
        auto settleBatch = [&](WaitingBatch& batch) {
            std::array<int, WaitingBatch::kSideBySide> bounds{};
            scorer.Bounds(batch.classes.data(), batch.lengths.data(), batch.count, bounds.data());
            // The tokens of those that pass are fetched all at once before
            // the first is scored.
            std::array<size_t, WaitingBatch::kSideBySide> passed;
            size_t passing = 0;
            const int floor = floorSeen();
            for (size_t i = 0; i < batch.count; ++i) {
                if (bounds[i] >= floor) {
                    __builtin_prefetch(cache.TokensOf(batch.classes[i]));
                    passed[passing++] = i;
                }
            }
            for (size_t i = 0; i < passing; ++i) {
                const size_t at = passed[i];
                if (bounds[at] >= floorSeen()) {
                    score(batch.places[at], cache.TokensOf(batch.classes[at]), batch.lengths[at]);
                }
            }
            batch.count = 0;
        };
        auto settle = [&] {
            for (WaitingBatch& batch : batches) {
                settleBatch(batch);
            }
        };
        for (;;) {
            const size_t begin = next.fetch_add(kCandidatesPerTurn);
            if (begin >= ordered.size()) {
                settle();
                return;
            }
            if (halted.load() || stopped()) {
                halted.store(true);
                next.store(ordered.size());
                return;
            }
            const size_t end = std::min(begin + kCandidatesPerTurn, ordered.size());
            for (size_t i = begin; i < end; ++i) {
                if (i + kPrefetchAhead < ordered.size()) {
                    // What the side-by-side bound reads soon, a large
                    // memory's far beyond the processor's caches.
                    const uint8_t* soon = ordered[i + kPrefetchAhead].classes;
                    __builtin_prefetch(soon);
                    __builtin_prefetch(soon + 64);
                }
                const Candidate& candidate = ordered[i];
                const int64_t held = counts_[candidate.place] + uncounted;
                const int floor = floorSeen();
                if (!reachable(held, floor)) {
                    // Those after it hold no more.
                    next.store(ordered.size());
                    settle();
                    return;
                }
                if (!cache.Held(candidate.place) ||
                    !fits(held, static_cast<int64_t>(candidate.length), floor)) {
                    continue;
                }
                WaitingBatch& batch =
                    batches[std::min<size_t>(candidate.length / kLengthBand, kLengthBands - 1)];
                batch.places[batch.count] = candidate.place;
                batch.classes[batch.count] = candidate.classes;
                batch.lengths[batch.count] = candidate.length;
                if (++batch.count == WaitingBatch::kSideBySide) {
                    settleBatch(batch);
                }
            }
        }
    };
    runOn(threadsFor(ordered.size(), kCandidatesForThreads), [&](size_t) { work(); });
    if (halted.load()) {
        return kTmStopped;
    }
    // The pairs added since the lists were built.
    size_t judged = 0;
    for (size_t place = index.Places(); place < cache.Places(); ++place) {
        if (!cache.Held(place) ||
            !fits(n, static_cast<int64_t>(cache.Length(place)), top.Floor())) {
            continue;
        }
        if (++judged % kScoredBetweenChecks == 0 && stopped()) {
            return kTmStopped;
        }
        if (scorer.Bound(cache.Classes(place), cache.Length(place)) >= top.Floor()) {
            score(place, cache.Tokens(place), cache.Length(place));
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
