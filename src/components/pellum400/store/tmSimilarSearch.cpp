#include "components/pellum400/store/tmSimilarSearch.h"

#include <algorithm>
#include <string>
#include <unordered_set>

#include "components/pellum400/store/tmSimilarity.h"
#include "components/pellum400/store/tmText.h"

namespace pellum {

namespace {

// Scoring a candidate (reading its pair, tokenising and comparing) costs
// about as much as reading this many postings.
constexpr int64_t kScoreCost = 400;
// With more candidates than this left, those too long to score the floor
// are found by the token counts' lists, for counts up to kLongest more than
// the sentence's (longer pairs are rare; they are scored as they come).
constexpr size_t kLengthCheckFrom = 500;
constexpr size_t kLongest = 64;

struct Term {
    std::string text;
    int64_t documents = 0;
};

struct Candidate {
    int64_t id = 0;
    int held = 0;  // how many of the read terms the pair holds
};

// More held first, then the newer pair.
bool HoldsMore(const Candidate& a, const Candidate& b) {
    return a.held != b.held ? a.held > b.held : a.id > b.id;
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

CtmSimilarSearch::CtmSimilarSearch(CtmStore& store)
    : store_(store),
      source_(store.Db(), "SELECT source FROM pairs WHERE id = ?"),
      pair_(store.Db(), std::string("SELECT ") + kTmPairColumns + " FROM pairs WHERE id = ?") {}

int CtmSimilarSearch::Search(std::string_view sentence, size_t k, int minScore,
                             std::vector<TmHit>* hits) {
    hits->clear();
    if (!store_.IsOpen()) {
        return kTmErrOpen;
    }
    if (!store_.Tokens().Valid()) {
        return kTmErrNotMemory;
    }
    std::vector<TmToken> query = TmTokenize(sentence);
    if (query.empty() || k == 0) {
        return kTmOk;
    }
    // One read transaction for the many small reads: the file lock is taken
    // once instead of per statement, and every read sees the same snapshot.
    CtmReadTransaction snapshot(store_.Db());
    const auto n = static_cast<int64_t>(query.size());
    CtopHits top(k, std::clamp(minScore, 1, 100));
    // A pair matching this many of the sentence's tokens may still score the floor.
    auto reachable = [&](int64_t matched) { return 100 * matched >= top.Floor() * n; };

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

    std::unordered_set<int64_t> scored;
    auto score = [&](int64_t id) {
        if (!scored.insert(id).second) {
            return kTmOk;
        }
        // The source alone first: most candidates score too low to be read whole.
        source_.Reset().Bind(1, id);
        int step = source_.Step();
        int similarity = step == SQLITE_ROW ? TmSimilarity(query, TmTokenize(source_.Blob(0))) : -1;
        source_.Reset();
        if (similarity < 0) {
            // A list naming a pair that is not there is damaged.
            return step == SQLITE_DONE ? kTmErrDamaged : kTmErrDatabase;
        }
        if (!top.Wants(similarity, id)) {
            return kTmOk;
        }
        pair_.Reset().Bind(1, id);
        if (pair_.Step() != SQLITE_ROW) {
            pair_.Reset();
            return kTmErrDatabase;
        }
        top.Add({TmPairFromRow(pair_, 0), similarity, {}});
        pair_.Reset();
        return kTmOk;
    };

    std::vector<Candidate> candidates;
    std::vector<Candidate> next;
    std::vector<int64_t> ids;
    bool closed = false;
    for (const Term& term : terms) {
        bool open = reachable(unread);
        if (!open && !closed) {
            // From here on no new pair can qualify: the candidates holding
            // the most are scored now, so that the floor rises early.
            closed = true;
            std::vector<Candidate> most(std::min(k, candidates.size()));
            std::partial_sort_copy(candidates.begin(), candidates.end(), most.begin(), most.end(),
                                   HoldsMore);
            for (const Candidate& candidate : most) {
                if (int rc = score(candidate.id); rc != kTmOk) {
                    return rc;
                }
            }
        }
        if (closed && static_cast<int64_t>(candidates.size()) * kScoreCost < term.documents) {
            break;
        }
        if (int rc = store_.Tokens().Read(term.text, &ids); rc != kTmOk) {
            return rc;
        }
        --unread;
        next.clear();
        next.reserve(candidates.size() + (open ? ids.size() : 0));
        auto keep = [&](int64_t id, int held) {
            if (reachable(held + unread)) {
                next.push_back({id, held});
            }
        };
        size_t c = 0;
        for (int64_t id : ids) {
            while (c < candidates.size() && candidates[c].id < id) {
                keep(candidates[c].id, candidates[c].held);
                ++c;
            }
            if (c < candidates.size() && candidates[c].id == id) {
                keep(id, candidates[c].held + 1);
                ++c;
            } else if (open) {
                keep(id, 1);
            }
        }
        for (; c < candidates.size(); ++c) {
            keep(candidates[c].id, candidates[c].held);
        }
        candidates.swap(next);
        if (closed && candidates.empty()) {
            break;
        }
    }

    if (candidates.size() > kLengthCheckFrom) {
        // A pair of m > n tokens scores at most 100 * min(m, held) / m.
        for (size_t length = query.size() + 1; length <= query.size() + kLongest; ++length) {
            if (int rc = store_.Tokens().Read(TmLengthTerm(length), &ids); rc != kTmOk) {
                return rc;
            }
            const auto m = static_cast<int64_t>(length);
            size_t c = 0;
            for (int64_t id : ids) {
                while (c < candidates.size() && candidates[c].id < id) {
                    ++c;
                }
                if (c < candidates.size() && candidates[c].id == id &&
                    100 * std::min(m, candidates[c].held + unread) < top.Floor() * m) {
                    candidates[c].held = -1;
                }
            }
        }
        std::erase_if(candidates, [](const Candidate& c) { return c.held < 0; });
    }

    // The rest by bound, highest first, newer first among equals.
    std::sort(candidates.begin(), candidates.end(), HoldsMore);
    for (const Candidate& candidate : candidates) {
        if (!reachable(candidate.held + unread)) {
            break;
        }
        if (int rc = score(candidate.id); rc != kTmOk) {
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
