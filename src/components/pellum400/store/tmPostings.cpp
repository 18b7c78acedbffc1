/*
 * Keeps for each term a rising list of ids, collected in memory and then stored in a database
 * table. Post codes an id as its difference from the one before, seven bits a byte, into chained
 * blocks; an id that comes out of order waits in a separate list. Flush writes each term into rows
 * of at most kChunkBytes in the same coding and empties the memory. Count, Remove and the reads
 * look only at written rows, so pending ids must be flushed before these can find them.
 */
#include "components/pellum400/store/tmPostings.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <numeric>
#include <type_traits>

#include "components/pellum400/store/tmStore.h"

namespace pellum {

namespace {

// A row stays within one database page, so reading it needs no overflow
// pages.
constexpr size_t kChunkBytes = 3000;

// Must agree with PutVarint, since Fit relies on it to size rows: 127 takes one byte, 128 takes
// two, and the largest 64-bit value ten.
size_t VarintSize(uint64_t value) {
    size_t size = 1;
    while (value >= 0x80) {
        value >>= 7;
        ++size;
    }
    return size;
}

// Low seven bits go first, with the high bit set on each byte but the last: 300 becomes 0xAC 0x02.
void PutVarint(uint64_t value, std::string* out) {
    while (value >= 0x80) {
        out->push_back(static_cast<char>((value & 0x7F) | 0x80));
        value >>= 7;
    }
    out->push_back(static_cast<char>(value));
}

// Ids are coded as the differences from the one before, the first from 0.
// False for bytes no writer makes: a number of more than ten bytes or cut
// short, an id that overflows or does not rise above the one before (or
// above floor).
bool Decode(std::string_view bytes, int64_t floor, std::vector<int64_t>* out) {
    constexpr int kLastShift = 63;
    int64_t value = floor;
    uint64_t delta = 0;
    int shift = 0;
    bool first = true;
    for (char c : bytes) {
        auto byte = static_cast<uint8_t>(c);
        // The tenth byte holds bit 63 alone, so a value above 1 would be shifted out of the number
        // unnoticed.
        if (shift == kLastShift && byte > 1) {
            return false;
        }
        delta |= static_cast<uint64_t>(byte & 0x7F) << shift;
        if ((byte & 0x80) != 0) {
            shift += 7;
            if (shift > kLastShift) {
                return false;
            }
            continue;
        }
        // The first id of a row is coded from 0, the others from the id before.
        uint64_t from = first ? 0 : static_cast<uint64_t>(value);
        // The first test keeps the sum from overflowing before the second uses it. The second
        // refuses a difference of zero, and a first id that is not above floor: the bytes 5, 3
        // give the ids 5 and 8 from floor 0, but fail from floor 5.
        if (delta > static_cast<uint64_t>(INT64_MAX) - from ||
            from + delta <= static_cast<uint64_t>(value)) {
            return false;
        }
        value = static_cast<int64_t>(from + delta);
        out->push_back(value);
        first = false;
        delta = 0;
        shift = 0;
    }
    // A shift left over means that the bytes ended in the middle of a number.
    return shift == 0;
}

// A row's ids (columns ids, n, first from column on), appended to out: false
// when they are damaged or disagree with the row's count and first id.
bool DecodeRow(const CtmStatement& row, int column, int64_t floor, std::vector<int64_t>* out) {
    // Ids may already be in out from earlier rows, so the count and the first id are checked from
    // this position on. An empty blob decodes without error but fails here, as no id was added.
    size_t before = out->size();
    return Decode(row.Blob(column), floor, out) && out->size() > before &&
           static_cast<int64_t>(out->size() - before) == row.Int(column + 1) &&
           (*out)[before] == row.Int(column + 2);
}

// How many of the ids fit in one row.
size_t Fit(const int64_t* ids, size_t count) {
    size_t bytes = 0;
    int64_t previous = 0;
    for (size_t i = 0; i < count; ++i) {
        bytes += VarintSize(static_cast<uint64_t>(ids[i] - previous));
        if (bytes > kChunkBytes) {
            // At least one id is answered, so that WriteRows moves on. With the ids 1 to 4000 each
            // difference takes a byte: the first row gets 1 to 3000, and the next starts at 3001,
            // coded from 0 again in two bytes.
            return std::max<size_t>(i, 1);
        }
        previous = ids[i];
    }
    return count;
}

// The blocks of a pending list hold the coded bytes and then where the
// list's next block starts. The first is a cache line, and each next one
// twice the one before up to a kilobyte: a rare term takes little room, a
// common one is read in long runs.
constexpr uint32_t kFirstBlockBytes = 64;
constexpr uint32_t kLargestBlockShift = 4;

// Sizes run 64, 128, 256, 512 and then 1024 for every later block. PutPending and
// ForEachPendingRun both derive a block's size from its position in the list, so they must keep
// using the same rule.
uint32_t BlockBytes(uint32_t block) {
    return kFirstBlockBytes << std::min(block, kLargestBlockShift);
}
// Bytes of blocks a pending posting takes, roughly: most differences
// between ids of one term take a byte or two.
constexpr size_t kBytesPerPosting = 2;

// Folds the high bits into the low ones, which are all that the slot mask keeps; numbers that
// differ only high up would otherwise share a slot.
uint64_t MixNumber(uint64_t number) {
    number ^= number >> 33;
    number *= 0xff51afd7ed558ccdULL;
    return number ^ (number >> 33);
}

}  // namespace

// The index holds all that count_ needs, so counting a term does not read the rows with their
// blobs. It also gives a term's rows in the order of their first ids.
std::string CtmPostings::Schema(const std::string& table) {
    return "CREATE TABLE IF NOT EXISTS " + table +
           "(term TEXT NOT NULL, first INTEGER NOT NULL, n INTEGER NOT NULL, ids BLOB NOT NULL);"
           "CREATE INDEX IF NOT EXISTS " +
           table + "_term ON " + table + "(term, first, n);";
}

// A termOf makes this a table of numbered terms, without one the terms are text. The statements
// whose results go to ReadChunks select rowid, ids, n, first in that order; readNewest_ has no
// rowid, so its ids are column 0. holding_ finds the last row starting at or below an id, the one
// row that can contain it.
CtmPostings::CtmPostings(sqlite3* db, const std::string& table, TermOf termOf)
    : termOf_(termOf),
      any_(db, "SELECT 1 FROM " + table + " LIMIT 1"),
      count_(db, "SELECT total(n) FROM " + table + " WHERE term = ?"),
      read_(db, "SELECT rowid, ids, n, first FROM " + table + " WHERE term = ? ORDER BY first"),
      readNewest_(db, "SELECT ids, n, first FROM " + table + " WHERE term = ? ORDER BY first DESC"),
      last_(db, "SELECT rowid, ids, n, first FROM " + table +
                    " WHERE term = ? ORDER BY first DESC LIMIT 1"),
      holding_(db, "SELECT rowid, ids, n, first FROM " + table +
                       " WHERE term = ? AND first <= ? ORDER BY first DESC LIMIT 1"),
      insert_(db, "INSERT INTO " + table + "(term, first, n, ids) VALUES(?, ?, ?, ?)"),
      update_(db, "UPDATE " + table + " SET first = ?, n = ?, ids = ? WHERE rowid = ?"),
      delete_(db, "DELETE FROM " + table + " WHERE rowid = ?"),
      deleteTerm_(db, "DELETE FROM " + table + " WHERE term = ?") {}

void CtmPostings::GrowSlots() {
    const size_t places = pendingLists_.size();
    size_t size = 1024;
    // Leaves at most a quarter of the slots taken, while PlaceOf grows at half: in a table of 1024
    // the 513th term brings 2048. The size stays a power of two because the mask depends on it.
    while (size < 4 * places) {
        size *= 2;
    }
    std::vector<Slot> slots(size);
    const size_t mask = size - 1;
    for (const Slot& old : pendingSlots_) {
        if (old.place != 0) {
            // A numbered slot keeps the number itself and must be mixed again; a text slot already
            // keeps its hash. The result has to match the hash PlaceOf is given, or the term would
            // not be found after growing.
            size_t slot = (termOf_ != nullptr ? MixNumber(old.key) : old.key) & mask;
            while (slots[slot].place != 0) {
                slot = (slot + 1) & mask;
            }
            slots[slot] = old;
        }
    }
    pendingSlots_ = std::move(slots);
}

// Finds the key's list or makes an empty one. The new key and the new list are appended together,
// so the same place indexes both; a table must therefore be fed only numbers or only text.
template <typename Keys, typename Key>
uint32_t CtmPostings::PlaceOf(Keys& keys, const Key& key, uint64_t hash) {
    // A number is its own key in its slot; a term's slot keeps its hash,
    // so that the term itself is compared only where the hashes agree.
    constexpr bool kNumbered = std::is_same_v<Key, uint64_t>;
    uint64_t slotKey = hash;
    if constexpr (kNumbered) {
        slotKey = key;
    }
    // Done before the slot is worked out, as growing moves the slots. It also ensures a free slot,
    // without which the search below would not end for a new key.
    if (2 * (pendingLists_.size() + 1) > pendingSlots_.size()) {
        GrowSlots();
    }
    const size_t mask = pendingSlots_.size() - 1;
    size_t slot = hash & mask;
    for (; pendingSlots_[slot].place != 0; slot = (slot + 1) & mask) {
        const Slot& taken = pendingSlots_[slot];
        if (taken.key == slotKey && (kNumbered || keys[taken.place - 1] == key)) {
            return taken.place - 1;
        }
    }
    const auto place = static_cast<uint32_t>(pendingLists_.size());
    // Stored one higher than the place, because 0 marks a free slot.
    pendingSlots_[slot] = {slotKey, place + 1};
    keys.emplace_back(key);
    const uint32_t block = NewBlock(kFirstBlockBytes);
    pendingLists_.push_back({INT64_MIN, block, block,
                             static_cast<uint32_t>(block + kFirstBlockBytes - sizeof block), 0});
    return place;
}

// Growing may move the whole array, so lists and links hold offsets into it, not pointers.
uint32_t CtmPostings::NewBlock(uint32_t bytes) {
    const size_t block = pendingBlocks_.size();
    pendingBlocks_.resize(block + bytes);
    std::fill(pendingBlocks_.begin() + static_cast<std::ptrdiff_t>(block), pendingBlocks_.end(), 0);
    return static_cast<uint32_t>(block);
}

void CtmPostings::PutPending(PendingList& list, uint64_t delta) {
    constexpr uint32_t kLongestNumber = 10;
    // With room for the longest number the bytes are written without checking the limit each time.
    // The limit is where the block's link begins, so a first block holds 60 bytes of numbers.
    if (list.limit - list.end >= kLongestNumber) {
        uint8_t* out = &pendingBlocks_[list.end];
        for (; delta >= 0x80; delta >>= 7) {
            *out++ = static_cast<uint8_t>((delta & 0x7F) | 0x80);
        }
        *out++ = static_cast<uint8_t>(delta);
        list.end = static_cast<uint32_t>(out - pendingBlocks_.data());
        return;
    }
    // Near the block's end the number may go on in the next block.
    for (bool more = true; more;) {
        // The next block is made only when a byte needs it, so a list may end exactly at its limit
        // with no link written yet.
        if (list.end == list.limit) {
            const uint32_t bytes = BlockBytes(++list.blocks);
            const uint32_t next = NewBlock(bytes);
            std::memcpy(&pendingBlocks_[list.end], &next, sizeof next);
            list.end = next;
            list.limit = next + bytes - sizeof next;
        }
        more = delta >= 0x80;
        pendingBlocks_[list.end++] = static_cast<uint8_t>((delta & 0x7F) | (more ? 0x80 : 0));
        delta >>= 7;
    }
}

// Hands the list's bytes to visit block by block, in order. A number may be split between two
// runs, so a visitor that decodes must carry its state over.
template <typename Visit>
void CtmPostings::ForEachPendingRun(uint32_t place, Visit visit) const {
    const PendingList& list = pendingLists_[place];
    for (uint32_t at = list.head, block = 0;; ++block) {
        const uint32_t limit = at + BlockBytes(block) - sizeof(uint32_t);
        // The end is tested before the link is read, as the last block has none; an end equal to
        // the limit still belongs to this block.
        if (list.end >= at && list.end <= limit) {
            visit(&pendingBlocks_[at], list.end - at);
            return;
        }
        visit(&pendingBlocks_[at], limit - at);
        std::memcpy(&at, &pendingBlocks_[limit], sizeof at);
    }
}

void CtmPostings::ReadPending(uint32_t place, std::vector<int64_t>* ids) const {
    uint64_t value = 0;
    uint64_t delta = 0;
    int shift = 0;
    ForEachPendingRun(place, [&](const uint8_t* bytes, size_t size) {
        for (size_t i = 0; i < size; ++i) {
            delta |= static_cast<uint64_t>(bytes[i] & 0x7F) << shift;
            if ((bytes[i] & 0x80) != 0) {
                shift += 7;
                continue;
            }
            value += delta;
            ids->push_back(static_cast<int64_t>(value));
            delta = 0;
            shift = 0;
        }
    });
}

void CtmPostings::AddNumbered(uint64_t number, int64_t id) {
    Post(PlaceOf(pendingNumbers_, number, MixNumber(number)), id);
}

// Places are looked up for all numbers first and the ids added after. They are indexes, so they
// stay valid when later lookups grow the slots or the lists.
void CtmPostings::AddNumbered(std::span<const uint64_t> numbers, int64_t id) {
    // The slots and then the lists are fetched from memory a few numbers
    // ahead of their use: most are far apart in tables of megabytes.
    constexpr size_t kAhead = 8;
    std::vector<uint32_t>& places = addPlaces_;
    places.resize(numbers.size());
    for (size_t i = 0; i < numbers.size(); ++i) {
        if (i + kAhead < numbers.size() && !pendingSlots_.empty()) {
            __builtin_prefetch(
                &pendingSlots_[MixNumber(numbers[i + kAhead]) & (pendingSlots_.size() - 1)]);
        }
        places[i] = PlaceOf(pendingNumbers_, numbers[i], MixNumber(numbers[i]));
    }
    for (size_t i = 0; i < places.size(); ++i) {
        if (i + kAhead < places.size()) {
            __builtin_prefetch(&pendingLists_[places[i + kAhead]]);
        }
        Post(places[i], id);
    }
}

void CtmPostings::Add(std::string_view term, int64_t id) {
    Post(PlaceOf(pendingTerms_, term, std::hash<std::string_view>()(term)), id);
}

// Adding 5, 8, 8, 6 to a new list codes the differences 5 and 3, drops the repeated 8, sets 6
// aside in pendingUnordered_ and counts three postings.
void CtmPostings::Post(uint32_t place, int64_t id) {
    PendingList& list = pendingLists_[place];
    if (id == list.last) {
        return;
    }
    if (id > list.last && id >= 0) {
        PutPending(list, static_cast<uint64_t>(list.last == INT64_MIN ? id : id - list.last));
        list.last = id;
    } else {
        pendingUnordered_.emplace_back(place, id);
    }
    ++pendingCount_;
}

void CtmPostings::Reserve(size_t postings) {
    pendingBlocks_.reserve(postings * kBytesPerPosting);
}

// These go together: slots and unordered ids refer to lists by place, and the lists to blocks by
// offset, so clearing only some would leave references to nothing.
void CtmPostings::Discard() {
    pendingTerms_.clear();
    pendingNumbers_.clear();
    pendingSlots_.clear();
    pendingLists_.clear();
    pendingBlocks_.clear();
    pendingUnordered_.clear();
    pendingCount_ = 0;
}

void CtmPostings::Trim() {
    Discard();
    pendingTerms_ = {};
    pendingNumbers_ = {};
    pendingSlots_ = {};
    pendingLists_ = {};
    pendingBlocks_ = {};
    addPlaces_ = {};
    pendingUnordered_ = {};
}

bool CtmPostings::Empty() {
    bool empty = any_.Reset().Step() == SQLITE_DONE;
    any_.Reset();
    return empty;
}

// With newRows the written rows are not consulted, so a caller may pass true only if none of the
// pending terms has rows yet; otherwise a term's new rows would be added beside its old ones
// unmerged.
int CtmPostings::Flush(bool newRows) {
    const size_t places = pendingLists_.size();
    if (places == 0) {
        return kTmOk;
    }
    // Sorted by place and then id, so that each term's ids lie together and the binary search
    // below finds the first of them.
    std::sort(pendingUnordered_.begin(), pendingUnordered_.end());
    // Terms in the index's order: the rows are written in one pass along
    // the B-tree rather than at scattered pages.
    std::vector<uint32_t> order(places);
    std::iota(order.begin(), order.end(), 0);
    if (termOf_ != nullptr) {
        std::sort(order.begin(), order.end(), [this](uint32_t a, uint32_t b) {
            return pendingNumbers_[a] < pendingNumbers_[b];
        });
    } else {
        std::sort(order.begin(), order.end(),
                  [this](uint32_t a, uint32_t b) { return pendingTerms_[a] < pendingTerms_[b]; });
    }
    // Asked once before any write, which is enough: a term has only one pending list, so rows
    // written in this loop never belong to a later term.
    newRows = newRows || Empty();
    std::vector<int64_t> ids;
    std::string coded;
    int rc = kTmOk;
    for (size_t i = 0; i < order.size() && rc == kTmOk; ++i) {
        const uint32_t place = order[i];
        const std::string term =
            termOf_ != nullptr ? termOf_(pendingNumbers_[place]) : std::move(pendingTerms_[place]);
        auto unordered = std::lower_bound(pendingUnordered_.begin(), pendingUnordered_.end(),
                                          std::pair<uint32_t, int64_t>(place, INT64_MIN));
        const bool ordered = unordered == pendingUnordered_.end() || unordered->first != place;
        if (newRows && ordered) {
            // A new list that fits in a row is written as it waits.
            coded.clear();
            ForEachPendingRun(place, [&coded](const uint8_t* bytes, size_t size) {
                coded.append(reinterpret_cast<const char*>(bytes), size);
            });
            // A longer list cannot simply be cut, since each row's first id is coded from 0; it is
            // decoded and split below.
            if (coded.size() <= kChunkBytes) {
                rc = WriteCoded(0, term, coded);
                continue;
            }
        }
        ids.clear();
        ReadPending(place, &ids);
        // Ids added below one added before them to the term: FlushTerm sorts.
        for (; unordered != pendingUnordered_.end() && unordered->first == place; ++unordered) {
            ids.push_back(unordered->second);
        }
        rc = FlushTerm(term, ids, newRows);
    }
    // Runs after a failure too: the pending postings are gone then, and a second Flush would find
    // nothing and answer kTmOk.
    Discard();
    return rc;
}

int CtmPostings::WriteRow(int64_t row, const std::string& term, const int64_t* ids, size_t count) {
    std::string bytes;
    bytes.reserve(std::min(count * 3, kChunkBytes + 10));
    int64_t previous = 0;
    for (size_t i = 0; i < count; ++i) {
        PutVarint(static_cast<uint64_t>(ids[i] - previous), &bytes);
        previous = ids[i];
    }
    return WriteCoded(row, term, bytes);
}

// Row 0 inserts a new row, any other is updated in place. The count and first id come from the
// bytes: 0x05 0x03 0xAC 0x02 holds the ids 5, 8 and 308, so n is 3 and first is 5. DecodeRow later
// checks both against the blob.
int CtmPostings::WriteCoded(int64_t row, const std::string& term, std::string_view bytes) {
    // Each id's last byte is the one without the high bit; the first id is
    // coded from 0.
    auto n = static_cast<int64_t>(
        std::count_if(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) == 0; }));
    uint64_t first = 0;
    for (size_t i = 0, shift = 0; i < bytes.size(); ++i, shift += 7) {
        first |= static_cast<uint64_t>(bytes[i] & 0x7F) << shift;
        if ((bytes[i] & 0x80) == 0) {
            break;
        }
    }
    auto firstId = static_cast<int64_t>(first);
    int rc =
        row == 0
            ? insert_.Reset().Bind(1, term).Bind(2, firstId).Bind(3, n).BindBlob(4, bytes).Step()
            : update_.Reset().Bind(1, firstId).Bind(2, n).BindBlob(3, bytes).Bind(4, row).Step();
    insert_.Reset();
    update_.Reset();
    return rc == SQLITE_DONE ? kTmOk : kTmErrDatabase;
}

int CtmPostings::WriteRows(const std::string& term, std::span<const int64_t> ids) {
    for (size_t at = 0; at < ids.size();) {
        size_t count = Fit(ids.data() + at, ids.size() - at);
        if (WriteRow(0, term, ids.data() + at, count) != kTmOk) {
            return kTmErrDatabase;
        }
        at += count;
    }
    return kTmOk;
}

// Takes a statement already bound. Each row is decoded from floor 0, so only the order within a
// row is checked, not that between rows.
int CtmPostings::ReadChunks(CtmStatement& statement, std::vector<Chunk>* chunks) {
    int rc;
    bool damaged = false;
    while (!damaged && (rc = statement.Step()) == SQLITE_ROW) {
        Chunk chunk{statement.Int(0), {}};
        damaged = !DecodeRow(statement, 1, 0, &chunk.ids);
        chunks->push_back(std::move(chunk));
    }
    statement.Reset();
    return damaged ? kTmErrDamaged : rc == SQLITE_DONE ? kTmOk : kTmErrDatabase;
}

// Three cases: a term without rows gets new ones, ids above the last written one extend the last
// row, and anything else rewrites the term. With 5 and 8 written, 308 is appended to their row,
// but 6 leads to a rewrite as 5, 6, 8.
int CtmPostings::FlushTerm(const std::string& term, std::span<int64_t> ids, bool newRows) {
    if (!std::is_sorted(ids.begin(), ids.end())) {
        std::sort(ids.begin(), ids.end());
        ids = ids.first(static_cast<size_t>(std::unique(ids.begin(), ids.end()) - ids.begin()));
    }
    if (newRows) {
        return WriteRows(term, ids);
    }
    std::vector<Chunk> last;
    last_.Reset().Bind(1, term);
    if (int rc = ReadChunks(last_, &last); rc != kTmOk) {
        return rc;
    }
    if (last.empty()) {
        return WriteRows(term, ids);
    }
    std::vector<int64_t>& tail = last.front().ids;
    if (!tail.empty() && ids.front() > tail.back()) {
        // The usual case: newer pairs. The last row is filled up, the rest
        // goes into new rows.
        tail.insert(tail.end(), ids.begin(), ids.end());
        size_t count = Fit(tail.data(), tail.size());
        if (WriteRow(last.front().row, term, tail.data(), count) != kTmOk) {
            return kTmErrDatabase;
        }
        return WriteRows(term, std::span<const int64_t>(tail).subspan(count));
    }
    // Ids among the written ones: the term's list is written anew.
    std::vector<Chunk> chunks;
    read_.Reset().Bind(1, term);
    if (int rc = ReadChunks(read_, &chunks); rc != kTmOk) {
        return rc;
    }
    std::vector<int64_t> merged;
    for (const Chunk& chunk : chunks) {
        merged.insert(merged.end(), chunk.ids.begin(), chunk.ids.end());
    }
    std::vector<int64_t> all;
    std::set_union(merged.begin(), merged.end(), ids.begin(), ids.end(), std::back_inserter(all));
    // No transaction is opened here, so the delete and the inserts after it form one change only
    // within a transaction the caller holds.
    int rc = deleteTerm_.Reset().Bind(1, term).Step();
    deleteTerm_.Reset();
    return rc == SQLITE_DONE ? WriteRows(term, all) : kTmErrDatabase;
}

// An id that is not in the written rows is no error. One that is still pending stays so, and a
// later Flush would write it.
int CtmPostings::Remove(std::string_view term, int64_t id) {
    std::vector<Chunk> chunks;
    holding_.Reset().Bind(1, term).Bind(2, id);
    if (int rc = ReadChunks(holding_, &chunks); rc != kTmOk) {
        return rc;
    }
    if (chunks.empty()) {
        return kTmOk;
    }
    Chunk& chunk = chunks.front();
    auto found = std::lower_bound(chunk.ids.begin(), chunk.ids.end(), id);
    if (found == chunk.ids.end() || *found != id) {
        return kTmOk;
    }
    chunk.ids.erase(found);
    if (!chunk.ids.empty()) {
        // The row cannot outgrow its limit: the differences on both sides of the id become their
        // sum, which takes no more bytes than the two did. Without 8, the ids 5, 8, 308 are coded
        // as 5 and 303.
        return WriteRow(chunk.row, std::string(term), chunk.ids.data(), chunk.ids.size());
    }
    // A row left without ids has to go, because DecodeRow takes an empty one for damage.
    int rc = delete_.Reset().Bind(1, chunk.row).Step();
    delete_.Reset();
    return rc == SQLITE_DONE ? kTmOk : kTmErrDatabase;
}

// Adds up the n columns without decoding ids. An SQL total answers a row even for an unknown term,
// with 0, so no row at all means an error.
int CtmPostings::Count(std::string_view term, int64_t* count) {
    count_.Reset().Bind(1, term);
    int rc = count_.Step();
    *count = rc == SQLITE_ROW ? count_.Int(0) : 0;
    count_.Reset();
    return rc == SQLITE_ROW ? kTmOk : kTmErrDatabase;
}

int CtmPostings::Read(std::string_view term, std::vector<int64_t>* ids) {
    ids->clear();
    read_.Reset().Bind(1, term);
    int rc;
    bool damaged = false;
    while (!damaged && (rc = read_.Step()) == SQLITE_ROW) {
        // The last id read is the floor for the next row, so rows that overlap or repeat an id
        // count as damage.
        damaged = !DecodeRow(read_, 1, ids->empty() ? 0 : ids->back(), ids);
    }
    read_.Reset();
    return damaged ? kTmErrDamaged : rc == SQLITE_DONE ? kTmOk : kTmErrDatabase;
}

// Gives ids from the highest down, decoding a row at a time and walking it backwards. more is
// asked after each id is added, so the id at which it answers false is still in ids. Older rows
// are then neither read nor checked.
int CtmPostings::ReadDescending(std::string_view term, std::vector<int64_t>* ids,
                                const std::function<bool(int64_t lowest)>& more) {
    ids->clear();
    readNewest_.Reset().Bind(1, term);
    std::vector<int64_t> chunk;
    int rc = SQLITE_DONE;
    bool damaged = false;
    bool done = false;
    while (!damaged && !done && (rc = readNewest_.Step()) == SQLITE_ROW) {
        chunk.clear();
        // Rows come newest first: each must end below the one read before.
        damaged =
            !DecodeRow(readNewest_, 0, 0, &chunk) || (!ids->empty() && chunk.back() >= ids->back());
        for (auto it = chunk.rbegin(); !damaged && !done && it != chunk.rend(); ++it) {
            ids->push_back(*it);
            done = !more(*it);
        }
    }
    readNewest_.Reset();
    // When more ended the reading, rc is still SQLITE_ROW, which is no error; hence the test of
    // done.
    return damaged ? kTmErrDamaged : !done && rc != SQLITE_DONE ? kTmErrDatabase : kTmOk;
}

int CtmPostings::ReadNewest(std::string_view term, size_t limit, std::vector<int64_t>* ids) {
    // Needs its own case, as ReadDescending adds an id before it first asks whether to go on.
    if (limit == 0) {
        ids->clear();
        return kTmOk;
    }
    return ReadDescending(term, ids, [&](int64_t) { return ids->size() < limit; });
}

int CtmPostings::ReadFrom(std::string_view term, int64_t from, std::vector<int64_t>* ids) {
    int rc = ReadDescending(term, ids, [&](int64_t lowest) { return lowest > from; });
    // Reading stops at the first id not above from, which may lie below it. With 5, 8, 308 and
    // from 6, it reads 308, 8, 5 and drops the 5; with from 8 it stops at 8 and keeps it.
    if (!ids->empty() && ids->back() < from) {
        ids->pop_back();
    }
    return rc;
}

}  // namespace pellum
