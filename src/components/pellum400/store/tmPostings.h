// Posting lists in one table of a memory: for each term, the ascending ids
// of the pairs that hold it. A list is kept as runs of delta-coded ids of at
// most a few kilobytes, each run a row of its own: adding a pair rewrites one
// small row per term, and reading a term reads its rows in order, far faster
// than stepping through a full-text index row by row.
//
// Additions wait in memory until Flush, so that an import writes each term's
// rows once per transaction instead of once per pair; the store flushes
// before it commits and discards them when it rolls back.
//
// A table may name its terms by numbers instead (pieces of text packed into
// one): they wait as numbers, and only each distinct number is made a term,
// by the table's termOf, when written.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "components/pellum400/store/tmStatement.h"
#include "platform/largePageAllocator.h"

namespace pellum {

class CtmPostings {
  public:
    using TermOf = std::string (*)(uint64_t number);

    CtmPostings() = default;
    // termOf: for a table of numbered terms, whose order as numbers must be
    // the terms' order.
    CtmPostings(sqlite3* db, const std::string& table, TermOf termOf = nullptr);

    // The statements that make the table and its index when missing.
    static std::string Schema(const std::string& table);

    bool Valid() const { return read_.Valid(); }
    // Ids are usually added in rising order; adding the id just added to
    // the term again changes nothing.
    void Add(std::string_view term, int64_t id);
    // The same for the term of a number, in a table of numbered terms.
    void AddNumbered(uint64_t number, int64_t id);
    // The same for each of the numbers.
    void AddNumbered(std::span<const uint64_t> numbers, int64_t id);
    size_t PendingCount() const { return pendingCount_; }
    // Makes room for this many pending postings at once, so that a bulk
    // write does not copy them as they grow.
    void Reserve(size_t postings);
    // kTmOk or kTmErrDatabase. newRows: every id pending is above every id
    // written (the caller knows), so that each term's ids go into rows of
    // their own without its last row being read and filled up: a bulk write
    // then costs one row write per term.
    int Flush(bool newRows = false);
    void Discard();
    // Gives back the memory that pending postings and their writing took.
    void Trim();
    // Takes the id out of the term's list; an id not in it changes nothing.
    int Remove(std::string_view term, int64_t id);

    // How many pairs hold the term (written lists only).
    int Count(std::string_view term, int64_t* count);
    // The whole list, ascending. A damaged list (bytes no writer makes, ids
    // out of order, a row whose count or first id disagrees) answers
    // kTmErrDamaged here and in ReadNewest, ReadFrom, Flush and Remove.
    int Read(std::string_view term, std::vector<int64_t>* ids);
    // The highest ids, at most limit, highest first.
    int ReadNewest(std::string_view term, size_t limit, std::vector<int64_t>* ids);
    // The ids from `from` on, highest first.
    int ReadFrom(std::string_view term, int64_t from, std::vector<int64_t>* ids);

  private:
    struct Chunk {
        int64_t row = 0;
        std::vector<int64_t> ids;
    };
    // ids: ascending, or sorted here. newRows: as for Flush, or the table
    // held no rows when the flush began.
    int FlushTerm(const std::string& term, std::span<int64_t> ids, bool newRows);
    bool Empty();
    int ReadChunks(CtmStatement& statement, std::vector<Chunk>* chunks);
    // Rows newest first, their ids highest first, while more() says so.
    int ReadDescending(std::string_view term, std::vector<int64_t>* ids,
                       const std::function<bool(int64_t lowest)>& more);
    // Writes ids as new rows of the term.
    int WriteRows(const std::string& term, std::span<const int64_t> ids);
    int WriteRow(int64_t row, const std::string& term, const int64_t* ids, size_t count);
    // The same for ids already coded (at least one).
    int WriteCoded(int64_t row, const std::string& term, std::string_view bytes);

    // A slot of the pending terms' table: the place + 1 (0 when empty) of
    // a number or of a term, with the number or the term's hash.
    struct Slot {
        uint64_t key = 0;
        uint32_t place = 0;
    };
    // A term's pending ids, coded as in a row, each as its difference from
    // the one before, in a chain of blocks in pendingBlocks_: where the
    // first starts, where the next byte goes, where the last block's bytes
    // end and how many blocks came after the first.
    struct PendingList {
        int64_t last;
        uint32_t head;
        uint32_t end;
        uint32_t limit;
        uint32_t blocks;
    };

    // The place of a term (or number, in keys) among the pending ones, a
    // new place when missing.
    template <typename Keys, typename Key>
    uint32_t PlaceOf(Keys& keys, const Key& key, uint64_t hash);
    // Makes room in the slots for more places.
    void GrowSlots();
    void Post(uint32_t place, int64_t id);
    // Where a new block of pending ids starts.
    uint32_t NewBlock(uint32_t bytes);
    // Appends a difference to a list.
    void PutPending(PendingList& list, uint64_t delta);
    // Calls visit(bytes, size) with each run of the place's coded ids.
    template <typename Visit>
    void ForEachPendingRun(uint32_t place, Visit visit) const;
    // Appends the place's pending ids in the order added.
    void ReadPending(uint32_t place, std::vector<int64_t>* ids) const;

    // The terms (or numbers) added since the last flush, found by open
    // addressing (never more than half full), and their lists: an import
    // adds some hundred postings a pair, which wait in a byte or two each
    // rather than a word, so that it writes its lists seldom. An id added
    // below the term's last one waits apart.
    std::vector<std::string> pendingTerms_;
    std::vector<uint64_t> pendingNumbers_;
    std::vector<Slot> pendingSlots_;
    std::vector<PendingList> pendingLists_;
    std::vector<uint8_t, plat::LargePageAllocator<uint8_t>> pendingBlocks_;
    std::vector<std::pair<uint32_t, int64_t>> pendingUnordered_;
    size_t pendingCount_ = 0;
    // The places of the numbers AddNumbered is given, kept for the next.
    std::vector<uint32_t> addPlaces_;
    TermOf termOf_ = nullptr;
    CtmStatement any_;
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
