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

#include "components/pellum400/store/tmPlaceFilter.h"
#include "components/pellum400/store/tmSimilarity.h"
#include "components/pellum400/store/tmText.h"
#include "components/pellum400/store/tmTokenIds.h"

namespace pellum {

namespace {

// How many pairs added since the lists were built are scored between looks
// at the stop flag; the listed ones are looked at each turn.
constexpr size_t kScoredBetweenChecks = 4096;
// The places are visited in parts of this many, each taken by one thread.
constexpr size_t kPlacesPerPart = 32768;
// Work smaller than these is done on the searching thread alone: on a busy
// machine the system may run a woken thread milliseconds late, and a part it
// took holds the search up until it has. A band whose bounds take fewer steps
// (its candidates' tokens, times the sentence's blocks of 64) is bounded
// alone, fewer posting-list entries (a bitmap counted in the entries it
// costs) counted alone. A step is a few nanoseconds: a band of this many
// takes about a millisecond.
constexpr size_t kStepsForThreads = size_t{1} << 18;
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

// Candidates waiting to be scored by their classes side by side.
struct WaitingBatch {
    static constexpr size_t kSideBySide = CtmQueryScorer::kSideBySide;

    std::array<uint32_t, kSideBySide> places;
    std::array<const uint8_t*, kSideBySide> classes;
    std::array<size_t, kSideBySide> lengths;
    size_t count = 0;
};
// They wait with those whose lengths lie in the same band of this many
// tokens, the last band open-ended.
constexpr size_t kLengthBand = 16;
constexpr size_t kLengthBands = 8;

// Candidates waiting to be bounded side by side by the classes of theirs
// that the sentence holds (CtmQueryScorer::Present), kept in room of their
// own; a candidate of more tokens than go in the room is bounded by all its
// classes.
struct PresentBatch {
    static constexpr size_t kSideBySide = CtmQueryScorer::kSideBySide;
    static constexpr size_t kLongest = 128;
    static constexpr size_t kRoom = kLongest + kTmPresentSlack;

    std::array<uint32_t, kSideBySide> places;
    std::array<const uint8_t*, kSideBySide> classes;
    std::array<size_t, kSideBySide> lengths;
    std::array<const uint8_t*, kSideBySide> present;
    std::array<size_t, kSideBySide> presentLengths;
    std::array<std::array<uint8_t, kRoom>, kSideBySide> room;
    size_t count = 0;
};
// They wait with those that hold about as many of the sentence's classes:
// in bands of this many, the candidates too long to have room in the last.
constexpr size_t kPresentBand = 8;
constexpr size_t kPresentBands = PresentBatch::kLongest / kPresentBand + 1;

// How many places hold each count, and how many tokens those places have
// (255 standing for more), from a sample of the places: blocks of
// kSampleBlock at even steps through all of them, so that a memory whose
// older pairs differ from its newer ones is sampled alike throughout.
struct CountSample {
    static constexpr size_t kSampleBlock = 64;
    static constexpr size_t kSampleStep = 1024;

    CountSample(const std::vector<uint8_t>& counts, const uint8_t* lengths, size_t places) {
        std::array<size_t, UINT8_MAX + 1> holding{};
        std::array<size_t, UINT8_MAX + 1> tokens{};
        for (size_t begin = 0; begin < places; begin += kSampleStep) {
            const size_t end = std::min(places, begin + kSampleBlock);
            for (size_t place = begin; place < end; ++place) {
                ++holding[counts[place]];
                tokens[counts[place]] += lengths[place];
            }
            sampled += end - begin;
        }
        for (size_t count = UINT8_MAX + 1; count-- > 0;) {
            const bool last = count == UINT8_MAX;
            atLeast[count] = holding[count] + (last ? 0 : atLeast[count + 1]);
            tokensAtLeast[count] = tokens[count] + (last ? 0 : tokensAtLeast[count + 1]);
        }
        scale = sampled == 0 ? 0.0 : static_cast<double>(places) / static_cast<double>(sampled);
    }
    // About how many places hold least or more.
    double HoldingAtLeast(size_t least) const {
        return least > UINT8_MAX ? 0.0 : scale * static_cast<double>(atLeast[least]);
    }
    // About how many tokens the places that hold from least up to below have.
    double TokensBetween(size_t least, size_t below) const {
        auto from = [&](size_t count) {
            return count > UINT8_MAX ? 0.0 : scale * static_cast<double>(tokensAtLeast[count]);
        };
        return from(least) - from(below);
    }

    std::array<size_t, UINT8_MAX + 1> atLeast{};
    std::array<size_t, UINT8_MAX + 1> tokensAtLeast{};
    size_t sampled = 0;
    double scale = 0;
};

// The lowest score that counts and, once the best are k, the place of the
// last of them: places run in the order of the ids, so a pair at or before
// it is older and must score above it to enter.
struct Floor {
    int score;
    int64_t lastPlace;
    int At(size_t place) const {
        return static_cast<int64_t>(place) <= lastPlace ? score + 1 : score;
    }
};

// Candidates waiting, by the step they wait for.
struct Batches {
    std::array<PresentBatch, kPresentBands> unbounded;
    std::array<WaitingBatch, kLengthBands> bounded;
};

// The sentence's terms that listed pairs hold, the cheapest to count first.
std::vector<uint32_t> TermsToCount(const CtmTokenCache& cache, const CtmTokenIndex& index,
                                   const std::vector<uint64_t>& queryIds) {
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
    return terms;
}

// One search's work on the token cache, step by step: counting the terms
// each place holds, scoring the listed places that may reach the floor, then
// those added since the lists were built, into the best k by pair id.
class CsearchRun {
  public:
    // threads: the store's scoring threads, for a memory of enough pairs.
    CsearchRun(CtmTokenCache& cache, const CtmTokenIndex& index, const CtmQueryScorer& scorer,
               int64_t n, CtopHits& top, size_t k, std::vector<uint8_t>& counts,
               CtmWorkers* threads, size_t pairsForThreads, const std::function<bool()>& stopped)
        : cache_(cache),
          index_(index),
          scorer_(scorer),
          n_(n),
          top_(top),
          k_(k),
          counts_(counts),
          threads_(threads),
          pairsForThreads_(pairsForThreads),
          stopped_(stopped),
          floorNow_(Pack(top.Floor(), -1)) {}

    // Counts how many of the terms each listed place holds; a count stays
    // within a byte, the terms past that are left uncounted and every pair
    // may hold them. False when stopped.
    bool CountTerms(const std::vector<uint32_t>& terms) {
        const size_t counted = std::min<size_t>(terms.size(), UINT8_MAX);
        uncounted_ = static_cast<int64_t>(terms.size() - counted);
        size_t entries = 0;
        for (size_t i = 0; i < counted; ++i) {
            entries += index_.Cost(terms[i]);
        }
        counts_.assign(index_.CountsSize(), 0);
        return index_.Count(std::span(terms.data(), counted), counts_.data(), stopped_,
                            ThreadsFor(entries, kEntriesForThreads), TmWidestVectors());
    }

    // The listed places that may reach the floor are bounded, and scored
    // where the bound allows, in bands of their counts, the highest first:
    // the first bands' few places raise the lowest score that counts for
    // the many in the next. Within a band the places are taken in order,
    // so that their classes are read from memory in order instead of from
    // all over it. The bands are cut from a sample of the counts, each
    // about eight times the places of those before it.
    //
    // A band's places are bounded on several threads when there are many,
    // each taking the next part of the places, into one best of all, by
    // the pair's id only: the best are read at the end. The lowest score
    // that counts rises with the best of all as soon as any thread finds a
    // better pair, and a pair that cannot reach it is not among the best.
    // Which thread scores which pair changes nothing: the best are those
    // first in one total order. False when stopped.
    bool ScoreListedPlaces() {
        const size_t places = index_.Places();
        const CountSample sample(counts_, index_.Lengths(), places);
        const auto blocks = static_cast<size_t>((n_ + 63) / 64);
        // The places of the first band, and how many more each next one takes.
        constexpr double kFirstBand = 2048;
        constexpr double kBandGrowth = 8;
        double bandPlaces = kFirstBand;
        for (unsigned below = UINT8_MAX + 1;;) {
            const auto least = static_cast<unsigned>(LeastCount(FloorSeen().score));
            if (least >= below) {
                break;
            }
            // The lowest count down to which about bandPlaces hold at least.
            unsigned from = below - 1;
            while (from > least && sample.HoldingAtLeast(from - 1) <= bandPlaces) {
                --from;
            }
            const double steps = sample.TokensBetween(from, below) * static_cast<double>(blocks);
            std::atomic<size_t> nextPart{0};
            const size_t parts = (places + kPlacesPerPart - 1) / kPlacesPerPart;
            RunOn(ThreadsFor(static_cast<size_t>(steps), kStepsForThreads), [&](size_t) {
                Batches batches;
                for (size_t part; (part = nextPart.fetch_add(1)) < parts;) {
                    if (halted_.load() || stopped_()) {
                        halted_.store(true);
                        nextPart.store(parts);
                        return;
                    }
                    BoundPlaces(part * kPlacesPerPart,
                                std::min(places, (part + 1) * kPlacesPerPart), from, below,
                                batches);
                }
                for (PresentBatch& batch : batches.unbounded) {
                    SettleUnbounded(batch, batches);
                }
                for (WaitingBatch& batch : batches.bounded) {
                    SettleBounded(batch);
                }
            });
            if (halted_.load()) {
                return false;
            }
            below = from;
            bandPlaces *= kBandGrowth;
        }
        return true;
    }

    // The pairs added since the lists were built, one by one, each dropped
    // when its length keeps it under the floor. False when stopped.
    bool ScoreUnlistedPlaces() {
        size_t judged = 0;
        for (size_t place = index_.Places(); place < cache_.Places(); ++place) {
            if (!cache_.Held(place) ||
                !Fits(n_, static_cast<int64_t>(cache_.Length(place)), top_.Floor())) {
                continue;
            }
            if (++judged % kScoredBetweenChecks == 0 && stopped_()) {
                return false;
            }
            if (scorer_.Bound(cache_.Classes(place), cache_.Length(place)) >= top_.Floor()) {
                Score(place, cache_.Tokens(place), cache_.Length(place));
            }
        }
        return true;
    }

  private:
    // A pair of m tokens holding this many of the sentence's tokens may
    // still score floor: it cannot hold more than it has.
    bool Fits(int64_t held, int64_t m, int floor) const {
        return 100 * std::min(held, m) >= floor * std::max(n_, m);
    }
    // Each step hands its work out only when there is enough of it.
    CtmWorkers* ThreadsFor(size_t work, size_t worthFrom) const {
        return work >= std::min(worthFrom, pairsForThreads_) ? threads_ : nullptr;
    }
    static void RunOn(CtmWorkers* on, const std::function<void(size_t)>& work) {
        if (on != nullptr) {
            on->Run(work);
        } else {
            work(0);
        }
    }
    // The floor's two parts in one word, the place counted from 1 (0 before
    // the best are k).
    static uint64_t Pack(int score, int64_t lastPlace) {
        return (static_cast<uint64_t>(score) << 32) | static_cast<uint64_t>(lastPlace + 1);
    }
    Floor FloorSeen() const {
        const uint64_t both = floorNow_.load(std::memory_order_relaxed);
        return Floor{static_cast<int>(both >> 32), static_cast<int64_t>(both & UINT32_MAX) - 1};
    }
    // The least count a place needs to reach the floor.
    int64_t LeastCount(int floor) const {
        return std::max<int64_t>((floor * n_ + 99) / 100 - uncounted_, 0);
    }

    // The pair's id is read, from far in memory, only for a score that
    // may enter the best.
    void Score(size_t place, const uint32_t* tokens, size_t length) {
        const int similarity = scorer_.Score(tokens, length);
        if (similarity < FloorSeen().At(place)) {
            return;
        }
        const int64_t id = cache_.IdAt(place);
        std::lock_guard<std::mutex> lock(topGuard_);
        if (top_.Wants(similarity, id)) {
            top_.Add({TmPair{id, {}, {}, 0, 0, {}}, similarity, {}});
            size_t last = 0;
            const bool full =
                top_.Hits().size() == k_ && cache_.Find(top_.Hits().back().pair.id, &last);
            floorNow_.store(Pack(top_.Floor(), full ? static_cast<int64_t>(last) : -1),
                            std::memory_order_relaxed);
        }
    }

    // The common subsequence's bound first, for several places side by
    // side: most fail it. Those side by side take as many steps as the
    // longest of them: places wait with others that hold about as many of
    // the sentence's classes. Those that pass wait again, with others of
    // about their length, to be scored by their classes side by side, and
    // only those that pass again by their tokens, four times the bytes far
    // in memory: the tokens of all of them are fetched at once before the
    // first is scored.
    void SettleBounded(WaitingBatch& batch) {
        if (batch.count == 0) {
            return;
        }
        std::array<int, WaitingBatch::kSideBySide> scores{};
        scorer_.ClassScores(batch.classes.data(), batch.lengths.data(), batch.count, scores.data());
        std::array<size_t, WaitingBatch::kSideBySide> passed;
        size_t passing = 0;
        const Floor floor = FloorSeen();
        for (size_t i = 0; i < batch.count; ++i) {
            if (scores[i] >= floor.At(batch.places[i])) {
                __builtin_prefetch(cache_.TokensOf(batch.classes[i]));
                passed[passing++] = i;
            }
        }
        for (size_t i = 0; i < passing; ++i) {
            const size_t at = passed[i];
            Score(batch.places[at], cache_.TokensOf(batch.classes[at]), batch.lengths[at]);
        }
        batch.count = 0;
    }
    void SettleUnbounded(PresentBatch& batch, Batches& batches) {
        if (batch.count == 0) {
            return;
        }
        std::array<int, PresentBatch::kSideBySide> bounds{};
        scorer_.PresentBounds(batch.present.data(), batch.presentLengths.data(),
                              batch.lengths.data(), batch.count, bounds.data());
        const Floor floor = FloorSeen();
        for (size_t i = 0; i < batch.count; ++i) {
            if (bounds[i] >= floor.At(batch.places[i])) {
                const size_t length = batch.lengths[i];
                WaitingBatch& bounded =
                    batches.bounded[std::min(length / kLengthBand, kLengthBands - 1)];
                bounded.places[bounded.count] = batch.places[i];
                bounded.classes[bounded.count] = batch.classes[i];
                bounded.lengths[bounded.count] = length;
                if (++bounded.count == WaitingBatch::kSideBySide) {
                    SettleBounded(bounded);
                }
            }
        }
        batch.count = 0;
    }

    // Bounds the places from begin to end holding from least up to below
    // the counts. Those of a stretch that may reach the floor are found
    // first, then where their classes start is fetched for all of them, then
    // their classes: the processor waits on many reads at once instead of
    // on each in turn.
    void BoundPlaces(size_t begin, size_t end, unsigned least, unsigned below, Batches& batches) {
        // The floor is looked at again for each stretch of this many places.
        constexpr size_t kPlacesPerLook = 512;
        const TmVectors vectors = TmWidestVectors();
        const uint8_t* lengths = index_.Lengths();
        std::array<uint32_t, kPlacesPerLook> found;
        std::array<const uint8_t*, kPlacesPerLook> foundClasses;
        std::array<uint8_t, PresentBatch::kRoom> present;
        for (size_t from = begin; from < end; from += kPlacesPerLook) {
            const size_t to = std::min(end, from + kPlacesPerLook);
            // A stretch wholly at or before the last of the best needs more.
            const Floor seen = FloorSeen();
            const int floor = seen.At(to - 1);
            const auto needed = static_cast<unsigned>(std::max<int64_t>(least, LeastCount(floor)));
            if (needed >= below) {
                if (floor == seen.score) {
                    return;
                }
                continue;
            }
            const size_t finding =
                TmPlacesThatFit(vectors, counts_.data(), lengths, from, to,
                                {needed, below, n_, floor, uncounted_}, found.data());
            for (size_t i = 0; i < finding; ++i) {
                cache_.FetchStart(found[i]);
            }
            // The classes of the candidates a few ahead are fetched while
            // one is bounded: as many reads in flight as the processor
            // keeps, each arriving about when it is needed.
            constexpr size_t kAhead = 32;
            auto fetch = [&](size_t i) {
                foundClasses[i] = cache_.Classes(found[i]);
                const uint8_t* last = foundClasses[i] + cache_.Length(found[i]);
                for (const uint8_t* line = foundClasses[i]; line < last; line += 64) {
                    __builtin_prefetch(line);
                }
                __builtin_prefetch(last - 1);
            };
            for (size_t i = 0; i < std::min(finding, kAhead); ++i) {
                fetch(i);
            }
            for (size_t i = 0; i < finding; ++i) {
                if (i + kAhead < finding) {
                    fetch(i + kAhead);
                }
                const uint32_t place = found[i];
                if (!cache_.Held(place)) {
                    continue;
                }
                const size_t length = cache_.Length(place);
                const bool roomy = length <= PresentBatch::kLongest;
                const size_t held =
                    roomy ? scorer_.Present(foundClasses[i], length, present.data()) : length;
                // No more tokens line up than the sentence holds classes of.
                if (roomy && 100 * held < static_cast<size_t>(floor) *
                                              std::max(static_cast<size_t>(n_), length)) {
                    continue;
                }
                PresentBatch& batch =
                    batches.unbounded[roomy ? held / kPresentBand : kPresentBands - 1];
                const size_t lane = batch.count;
                batch.places[lane] = place;
                batch.classes[lane] = foundClasses[i];
                batch.lengths[lane] = length;
                batch.presentLengths[lane] = held;
                if (roomy) {
                    std::memcpy(batch.room[lane].data(), present.data(),
                                held + CtmTokenCache::kClassPadding);
                    batch.present[lane] = batch.room[lane].data();
                } else {
                    batch.present[lane] = foundClasses[i];
                }
                if (++batch.count == PresentBatch::kSideBySide) {
                    SettleUnbounded(batch, batches);
                }
            }
        }
    }

    CtmTokenCache& cache_;
    const CtmTokenIndex& index_;
    const CtmQueryScorer& scorer_;
    const int64_t n_;
    CtopHits& top_;
    const size_t k_;
    std::vector<uint8_t>& counts_;
    CtmWorkers* const threads_;
    const size_t pairsForThreads_;
    const std::function<bool()>& stopped_;
    int64_t uncounted_ = 0;
    std::mutex topGuard_;
    std::atomic<uint64_t> floorNow_;
    std::atomic<bool> halted_{false};
};

// Where each hit's source differs from the sentence.
void MarkDiffering(const std::vector<TmToken>& query, std::vector<TmHit>& hits) {
    for (TmHit& hit : hits) {
        std::vector<TmToken> tokens = TmTokenize(hit.pair.source);
        std::vector<bool> differs = TmDiffering(query, tokens);
        for (size_t i = 0; i < tokens.size(); ++i) {
            if (differs[i]) {
                hit.differing.emplace_back(tokens[i].begin, tokens[i].end);
            }
        }
    }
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
    const std::vector<uint64_t> queryIds = TmTokenIds(query);
    CtmQueryScorer scorer(queryIds);
    scorer.Number(cache);
    CtopHits top(k, std::clamp(minScore, 1, 100));
    const CtmTokenIndex& index = cache.Index();
    CtmWorkers* threads = index.Places() >= pairsForThreads_ ? &store_.ScoringThreads() : nullptr;
    const std::function<bool()> stopped = [&] { return stopped_ && stopped_(); };
    CsearchRun run(cache, index, scorer, static_cast<int64_t>(query.size()), top, k, counts_,
                   threads, pairsForThreads_, stopped);
    if (!run.CountTerms(TermsToCount(cache, index, queryIds)) || !run.ScoreListedPlaces() ||
        !run.ScoreUnlistedPlaces()) {
        return kTmStopped;
    }
    if (!ReadPairs(top.Hits())) {
        if (!cache.Taken()) {
            return kTmErrDamaged;
        }
        // The saved form named the pair: it is passed over, and the pairs
        // read one by one answer.
        cache.PassOverSaved();
        return Search(sentence, k, minScore, hits);
    }
    *hits = std::move(top.Hits());
    MarkDiffering(query, *hits);
    return kTmOk;
}

bool CtmSimilarSearch::ReadPairs(std::vector<TmHit>& hits) {
    // A pair the cache holds but the memory not is damage.
    for (TmHit& hit : hits) {
        pair_.Reset().Bind(1, hit.pair.id);
        const bool read = pair_.Step() == SQLITE_ROW;
        if (read) {
            hit.pair = TmPairFromRow(pair_, 0);
        }
        pair_.Reset();
        if (!read) {
            return false;
        }
    }
    return true;
}

}  // namespace pellum
