#include "components/pellum400/store/tmSearcher.h"

#include <unicode/utf8.h>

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
    if (CountCharacters(keyword) >= 3) {
        CtmStatement& statement =
            Prepared(keyword_,
                     "id IN (SELECT rowid FROM kw WHERE kw MATCH ? ORDER BY rowid DESC LIMIT ?)"
                     " ORDER BY id DESC");
        statement.Reset().Bind(1, Phrase(keyword)).Bind(2, static_cast<int64_t>(limit));
        return Collect(statement, hits);
    }
    CtmReadTransaction snapshot(store_.Db());
    std::vector<int64_t> ids;
    if (int rc = store_.Grams().ReadNewest(TmAsciiLower(keyword), limit, &ids); rc != kTmOk) {
        return rc;
    }
    CtmStatement& pair = Prepared(pair_, "id = ?");
    for (int64_t id : ids) {
        pair.Reset().Bind(1, id);
        size_t before = hits->size();
        if (Collect(pair, hits) != kTmOk) {
            return kTmErrDatabase;
        }
        // A list naming a pair that is not there is damaged.
        if (hits->size() == before) {
            hits->clear();
            return kTmErrDamaged;
        }
    }
    return kTmOk;
}

}  // namespace pellum
