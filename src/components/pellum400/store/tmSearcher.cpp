#include "components/pellum400/store/tmSearcher.h"

#include <unicode/utf8.h>

#include <algorithm>
#include <string>

#include "components/pellum400/store/tmText.h"

namespace pellum {

namespace {

size_t CountCharacters(std::string_view utf8) {
    size_t count = 0;
    for (char c : utf8) {
        count += !U8_IS_TRAIL(static_cast<uint8_t>(c));
    }
    return count;
}

// An FTS5 string: the keyword as one quoted phrase.
std::string Phrase(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        out.push_back(c);
        if (c == '"') {
            out.push_back('"');
        }
    }
    out.push_back('"');
    return out;
}

bool Holds(std::string_view text, const std::u32string& keyword) {
    return TmFoldCharacters(text).find(keyword) != std::u32string::npos;
}

int Collect(CtmStatement& statement, std::vector<TmHit>* hits) {
    int rc;
    while ((rc = statement.Step()) == SQLITE_ROW) {
        hits->push_back({TmPairFromRow(statement, 0), 100, {}});
    }
    statement.Reset();
    return rc == SQLITE_DONE ? kTmOk : kTmErrDatabase;
}

}  // namespace

CtmSearcher::CtmSearcher(CtmStore& store) : store_(store) {}

// A statement is made when its search is first asked for: a run looks every
// sentence up with a searcher of its own and needs only the exact one.
CtmStatement& CtmSearcher::Prepared(CtmStatement& statement, std::string_view where) {
    if (!statement.Valid()) {
        statement = CtmStatement(store_.Db(), std::string("SELECT ") + kTmPairColumns +
                                                  " FROM pairs WHERE " + std::string(where));
    }
    return statement;
}

int CtmSearcher::SearchExact(std::string_view sentence, std::vector<TmHit>* hits) {
    hits->clear();
    if (!store_.IsOpen()) {
        return kTmErrOpen;
    }
    std::string norm = TmNormalize(sentence);
    if (norm.empty()) {
        return kTmOk;
    }
    CtmStatement& exact = Prepared(exact_, "hash = ? AND norm = ? ORDER BY id DESC");
    exact.Reset().Bind(1, TmHash(norm)).Bind(2, norm);
    return Collect(exact, hits);
}

int CtmSearcher::SearchKeyword(std::string_view keyword, size_t limit, std::vector<TmHit>* hits) {
    hits->clear();
    if (!store_.IsOpen()) {
        return kTmErrOpen;
    }
    if (keyword.empty() || limit == 0) {
        return kTmOk;
    }
    if (!store_.Grams().Valid() && CountCharacters(keyword) >= 3) {
        return SearchFullText(keyword, limit, hits);
    }
    std::u32string folded = TmFoldCharacters(keyword);
    if (folded.empty()) {
        return kTmOk;
    }
    CtmReadTransaction snapshot(store_.Db());
    if (folded.size() > 2) {
        return SearchPieces(folded, limit, hits);
    }
    // The keyword is a piece itself: its list names the pairs that hold it.
    std::vector<int64_t> ids;
    std::string term =
        TmGramTerm(folded.size() == 1 ? TmGram(folded[0]) : TmGram(folded[0], folded[1]));
    if (int rc = store_.Grams().ReadNewest(term, limit, &ids); rc != kTmOk) {
        return rc;
    }
    return CheckHolding(ids, folded, limit, hits);
}

// The pairs that hold every piece of the keyword that is listed (three ASCII
// characters, or else two) are the candidates. They are taken newest first, a window at a time: the
// newest of the rarest piece's list, then those of the other lists from the lowest of these on; the
// candidates are read to see whether they hold the keyword, and the window grows until enough do or
// the rarest list is done.
int CtmSearcher::SearchPieces(const std::u32string& keyword, size_t limit,
                              std::vector<TmHit>* hits) {
    CtmPostings& lists = store_.Grams();
    std::vector<std::pair<int64_t, std::string>> pieces;  // how many pairs hold it, its term
    for (size_t i = 2; i < keyword.size(); ++i) {
        if (TmIsAscii(keyword[i - 2]) && TmIsAscii(keyword[i - 1]) && TmIsAscii(keyword[i])) {
            pieces.emplace_back(0, TmGramTerm(TmGram(keyword[i - 2], keyword[i - 1], keyword[i])));
        } else {
            pieces.emplace_back(0, TmGramTerm(TmGram(keyword[i - 2], keyword[i - 1])));
            pieces.emplace_back(0, TmGramTerm(TmGram(keyword[i - 1], keyword[i])));
        }
    }
    std::sort(pieces.begin(), pieces.end());
    pieces.erase(std::unique(pieces.begin(), pieces.end()), pieces.end());
    for (auto& [count, term] : pieces) {
        if (lists.Count(term, &count) != kTmOk) {
            return kTmErrDatabase;
        }
        if (count == 0) {
            return kTmOk;
        }
    }
    std::sort(pieces.begin(), pieces.end());
    constexpr size_t kWindowGrowth = 8;
    std::vector<int64_t> candidates;
    std::vector<int64_t> list;
    std::vector<int64_t> both;
    for (size_t window = std::max<size_t>(limit, 64);; window *= kWindowGrowth) {
        if (int rc = lists.ReadNewest(pieces[0].second, window, &candidates); rc != kTmOk) {
            return rc;
        }
        bool whole = candidates.size() < window;
        for (size_t i = 1; i < pieces.size() && !candidates.empty(); ++i) {
            if (int rc = lists.ReadFrom(pieces[i].second, candidates.back(), &list); rc != kTmOk) {
                return rc;
            }
            both.clear();
            std::set_intersection(candidates.begin(), candidates.end(), list.begin(), list.end(),
                                  std::back_inserter(both), std::greater<>());
            candidates.swap(both);
        }
        hits->clear();
        if (int rc = CheckHolding(candidates, keyword, limit, hits);
            rc != kTmOk || whole || hits->size() == limit) {
            return rc;
        }
    }
}

int CtmSearcher::CheckHolding(const std::vector<int64_t>& ids, const std::u32string& keyword,
                              size_t limit, std::vector<TmHit>* hits) {
    CtmStatement& pair = Prepared(pair_, "id = ?");
    for (auto id = ids.begin(); id != ids.end() && hits->size() < limit; ++id) {
        pair.Reset().Bind(1, *id);
        int rc = pair.Step();
        if (rc == SQLITE_DONE) {
            // A list naming a pair that is not there is damaged.
            hits->clear();
            pair.Reset();
            return kTmErrDamaged;
        }
        if (rc != SQLITE_ROW) {
            hits->clear();
            pair.Reset();
            return kTmErrDatabase;
        }
        if (Holds(pair.Blob(1), keyword) || Holds(pair.Blob(2), keyword)) {
            hits->push_back({TmPairFromRow(pair, 0), 100, {}});
        }
    }
    pair.Reset();
    return kTmOk;
}

int CtmSearcher::SearchFullText(std::string_view keyword, size_t limit, std::vector<TmHit>* hits) {
    CtmStatement find(store_.Db(), "SELECT 1 FROM sqlite_master WHERE name = 'kw'");
    if (find.Step() != SQLITE_ROW) {
        return kTmErrDatabase;
    }
    CtmStatement& statement =
        Prepared(keyword_,
                 "id IN (SELECT rowid FROM kw WHERE kw MATCH ? ORDER BY rowid DESC LIMIT ?)"
                 " ORDER BY id DESC");
    statement.Reset().Bind(1, Phrase(keyword)).Bind(2, static_cast<int64_t>(limit));
    return Collect(statement, hits);
}

}  // namespace pellum
