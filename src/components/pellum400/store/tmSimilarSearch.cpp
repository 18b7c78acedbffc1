#include "components/pellum400/store/tmSimilarSearch.h"

#include <algorithm>
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "components/pellum400/store/tmSimilarity.h"
#include "components/pellum400/store/tmText.h"

namespace pellum {

namespace {

// Postings read beyond the first probes to sharpen the candidates' bounds.
constexpr int64_t kExtraPostings = 20000;

// Better first: higher score, then the newer pair.
bool Better(const TmHit& a, const TmHit& b) {
    return a.score != b.score ? a.score > b.score : a.pair.id > b.pair.id;
}

}  // namespace

CtmSimilarSearch::CtmSimilarSearch(CtmStore& store)
    : store_(store),
      termCount_(store.Db(), "SELECT doc FROM tok_terms WHERE term = ?"),
      postings_(store.Db(), "SELECT rowid FROM tok WHERE tok MATCH ?"),
      pair_(store.Db(), std::string("SELECT ") + kTmPairColumns + " FROM pairs WHERE id = ?") {}

bool CtmSimilarSearch::Probe(const Term& term, bool add, std::unordered_map<int64_t, int>* held,
                             int64_t* read) {
    if (term.documents == 0) {
        return true;
    }
    postings_.Reset().Bind(1, "\"" + term.text + "\"");
    int rc;
    while ((rc = postings_.Step()) == SQLITE_ROW) {
        ++*read;
        if (add) {
            ++(*held)[postings_.Int(0)];
        } else if (auto found = held->find(postings_.Int(0)); found != held->end()) {
            ++found->second;
        }
    }
    postings_.Reset();
    return rc == SQLITE_DONE;
}

int CtmSimilarSearch::Search(std::string_view sentence, size_t k, int minScore,
                             std::vector<TmHit>* hits) {
    hits->clear();
    if (!store_.IsOpen()) {
        return kTmErrOpen;
    }
    std::vector<TmToken> query = TmTokenize(sentence);
    if (query.empty() || k == 0) {
        return kTmOk;
    }
    minScore = std::clamp(minScore, 1, 100);
    // One read transaction for the many small reads: the file lock is taken
    // once instead of per statement, and every read sees the same snapshot.
    CtmReadTransaction snapshot(store_.Db());
    const double n = static_cast<double>(query.size());

    std::vector<Term> terms;
    std::unordered_set<std::string> seen;
    for (const TmToken& token : query) {
        if (token.indexed && seen.insert(token.text).second) {
            termCount_.Reset().Bind(1, token.text);
            int rc = termCount_.Step();
            int64_t documents = rc == SQLITE_ROW ? termCount_.Int(0) : 0;
            termCount_.Reset();
            if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
                return kTmErrDatabase;
            }
            terms.push_back({token.text, documents});
        }
    }
    std::stable_sort(terms.begin(), terms.end(),
                     [](const Term& a, const Term& b) { return a.documents < b.documents; });

    // Probe until a pair lacking every probe scores below minScore:
    // 100 * n / (n + q) < minScore. Only pairs these probes find can qualify.
    size_t probes = 0;
    std::unordered_map<int64_t, int> held;
    int64_t read = 0;
    while (probes < terms.size() && 100.0 * n / (n + static_cast<double>(probes)) >= minScore) {
        if (!Probe(terms[probes++], true, &held, &read)) {
            return kTmErrDatabase;
        }
    }
    // Further probes only count for the pairs already found; each tightens
    // their bound. They stop where reading would cost more than it saves.
    const int64_t budget = kExtraPostings + 4 * static_cast<int64_t>(held.size());
    while (probes < terms.size() && read + terms[probes].documents <= budget) {
        if (!Probe(terms[probes++], false, &held, &read)) {
            return kTmErrDatabase;
        }
    }

    // Most probes held first, newer pairs first among equals: a counting sort
    // by probes held, each bucket by id.
    std::vector<std::vector<int64_t>> byCount(probes + 1);
    for (const auto& [id, count] : held) {
        byCount[static_cast<size_t>(count)].push_back(id);
    }
    std::vector<std::pair<int, int64_t>> candidates;
    candidates.reserve(held.size());
    for (size_t count = probes + 1; count-- > 0;) {
        std::sort(byCount[count].begin(), byCount[count].end(), std::greater<>());
        for (int64_t id : byCount[count]) {
            candidates.emplace_back(static_cast<int>(count), id);
        }
    }

    std::vector<TmHit> best;
    for (const auto& [count, id] : candidates) {
        double bound = 100.0 * n / (n + static_cast<double>(probes - static_cast<size_t>(count)));
        int floor = best.size() == k ? best.back().score : minScore;
        if (bound < floor) {
            break;
        }
        pair_.Reset().Bind(1, id);
        int rc = pair_.Step();
        if (rc != SQLITE_ROW) {
            pair_.Reset();
            return kTmErrDatabase;
        }
        TmHit hit{TmPairFromRow(pair_, 0), 0, {}};
        pair_.Reset();
        std::vector<TmToken> tokens = TmTokenize(hit.pair.source);
        hit.score = TmSimilarity(query, tokens);
        if (hit.score < minScore || (best.size() == k && !Better(hit, best.back()))) {
            continue;
        }
        std::vector<bool> differs;
        TmSimilarity(query, tokens, &differs);
        for (size_t i = 0; i < tokens.size(); ++i) {
            if (differs[i]) {
                hit.differing.emplace_back(tokens[i].begin, tokens[i].end);
            }
        }
        best.insert(std::upper_bound(best.begin(), best.end(), hit, Better), std::move(hit));
        if (best.size() > k) {
            best.pop_back();
        }
    }
    *hits = std::move(best);
    return kTmOk;
}

}  // namespace pellum
