// Posting lists in one table of a memory: for each term, the ascending ids
// of the pairs that hold it. A list is kept as runs of delta-coded ids of at
// most a few kilobytes, each run a row of its own: adding a pair rewrites one
// small row per term, and reading a term reads its rows in order, far faster
// than stepping through a full-text index row by row.
//
// Additions wait in memory until Flush, so that an import writes each term's
// rows once per transaction instead of once per pair; the store flushes
// before it commits and discards them when it rolls back.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "components/pellum400/store/tmStatement.h"

namespace pellum {

class CtmPostings {
  public:
    CtmPostings() = default;
    CtmPostings(sqlite3* db, const std::string& table);

    // The statements that make the table and its index when missing.
    static std::string Schema(const std::string& table);

    bool Valid() const { return read_.Valid(); }
    // Ids are usually added in rising order; adding the id just added to
    // the term again changes nothing.
    void Add(std::string_view term, int64_t id);
    size_t PendingCount() const { return pendingCount_; }
    // kTmOk or kTmErrDatabase.
    int Flush();
    void Discard();
    // Takes the id out of the term's list; an id not in it changes nothing.
    int Remove(std::string_view term, int64_t id);

    // How many pairs hold the term (written lists only).
    int Count(std::string_view term, int64_t* count);
    // The whole list, ascending. A damaged list (bytes no writer makes, ids
    // out of order, a row whose count or first id disagrees) answers
    // kTmErrDamaged here and in ReadNewest, Flush and Remove.
    int Read(std::string_view term, std::vector<int64_t>* ids);
    // The highest ids, at most limit, highest first.
    int ReadNewest(std::string_view term, size_t limit, std::vector<int64_t>* ids);

  private:
    struct Chunk {
        int64_t row = 0;
        std::vector<int64_t> ids;
    };
    // ids: ascending, or sorted here.
    int FlushTerm(const std::string& term, std::span<int64_t> ids);
    int ReadChunks(CtmStatement& statement, std::vector<Chunk>* chunks);
    // Writes ids as new rows of the term.
    int WriteRows(const std::string& term, std::span<const int64_t> ids);
    int WriteRow(int64_t row, const std::string& term, const int64_t* ids, size_t count);

    // The place of a term among the pending ones, a new place when missing.
    size_t PendingPlace(std::string_view term);

    // The terms added since the last flush, found by open addressing (a
    // slot holds a place + 1, 0 when empty; never more than half full), and
    // the postings in the order added, each the place of its term and the
    // id: an import adds some hundred postings a pair, which go to one
    // array rather than to a list per term.
    std::vector<std::string> pendingTerms_;
    std::vector<int64_t> pendingLastIds_;
    std::vector<uint32_t> pendingSlots_;
    std::vector<uint32_t> pendingPlaces_;
    std::vector<int64_t> pendingIds_;
    size_t pendingCount_ = 0;
    CtmStatement count_;
    CtmStatement read_;
    CtmStatement readNewest_;
    CtmStatement last_;
    CtmStatement holding_;
    CtmStatement insert_;
    CtmStatement update_;
    CtmStatement delete_;
    CtmStatement deleteTerm_;
};

}  // namespace pellum
