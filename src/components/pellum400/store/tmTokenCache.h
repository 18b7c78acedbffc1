// Every pair's source tokens held in memory, each token text numbered in
// the order first met, so that a similar search scores its candidates
// without a database read: the pairs' token ids are read once, then kept up
// to date by the store's own additions and deletions. Changes committed by
// another connection to the file (the database's data version moves) make
// it read anew. A first reading of a large memory takes seconds: it can be
// stopped, and the next Refresh reads on from where it stopped.
//
// What was read is also kept in the memory's file (Save), so that the first
// reading after an open takes that at once and reads through SQLite only
// the pairs added since; a pair deleted since is noted beside it
// (NoteRemoved) and dropped as it is taken.
//
// It also keeps the posting lists of the tokens by place (CtmTokenIndex),
// built when a search first asks for them and again once many pairs were
// added since.
//
// Seven to eight bytes per token of every source: some 180 MiB for a
// million English pairs, 280 MiB for a million Japanese ones. The pairs are
// read into arrays made to size first, through the database's page cache
// (the store never maps its file), so that reading them takes little more
// memory than the cache keeps.
#pragma once

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "components/pellum400/store/tmStatement.h"
#include "components/pellum400/store/tmTokenIndex.h"
#include "components/pellum400/store/tmTokenSlot.h"
#include "platform/largePageAllocator.h"

namespace pellum {

class CtmTokenCache {
  public:
    static constexpr uint32_t kUnknown = UINT32_MAX;

    // Reads the pairs when not yet read or changed by another connection;
    // kTmOk, kTmStopped when stopped() answered true before every pair was
    // read (those read are kept unless the memory changes meanwhile),
    // kTmErrDamaged for token ids no writer makes, or kTmErrDatabase (of
    // the pairs: a saved form SQLite cannot read is passed over).
    int Refresh(sqlite3* db, const std::function<bool()>& stopped = {});
    bool Loaded() const { return loaded_; }
    // Writes what is held into the memory's file in place of what was
    // saved before; kTmOk or kTmErrDatabase. Within a write transaction.
    // The tables of a form PassedOver are made anew without being read,
    // their pages left unused until the file is rewritten (VACUUM).
    int Save(sqlite3* db);
    // The tables the saved form takes; made when missing.
    static std::string SavedSchema();
    // A pair deleted: dropped from the saved form when next taken.
    static int NoteRemoved(sqlite3* db, int64_t id);
    // Pairs held that were neither taken from the saved form nor saved.
    size_t Unsaved() const { return ids_.size() > saved_ ? ids_.size() - saved_ : 0; }
    // The saved form is not this build's: of the layout before, or passed
    // over (another layout, damage) and the pairs read one by one. Saving
    // replaces it.
    bool Stale() const { return stale_; }
    // The places were taken from the saved form.
    bool Taken() const { return taken_; }
    // The saved form was passed over: damaged, SQLite could not read it, or
    // it named a pair the memory lacks.
    bool PassedOver() const { return stale_ && !taken_; }
    // Forgets everything, and the next Refresh passes the saved form over:
    // it named a pair the memory does not hold.
    void PassOverSaved() {
        Clear();
        passOver_ = true;
    }
    // Forgets everything; the next Refresh reads the pairs again.
    void Clear();

    // A pair just written or deleted by this connection; unread, nothing is
    // kept. A pair numbered below the newest held makes the cache read anew.
    void Add(int64_t id, const std::vector<uint64_t>& tokenIds);
    void Remove(int64_t id);

    // The number of a token id, kUnknown when no source holds it.
    uint32_t Number(uint64_t tokenId) const;
    uint32_t Numbers() const { return numbered_; }
    // The place of a pair, false when it is not held.
    bool Find(int64_t id, size_t* place) const;
    // Places run from 0 to Places(), in the order of the pairs' ids; a
    // place whose pair was deleted is not Held.
    size_t Places() const { return ids_.size(); }
    int64_t IdAt(size_t place) const { return ids_[place]; }
    bool Held(size_t place) const { return removed_.empty() || removed_.count(ids_[place]) == 0; }
    // The posting lists, built anew when many places are not listed.
    const CtmTokenIndex& Index();
    // Asks the processor to fetch where the place's tokens start, to be
    // read soon.
    void FetchStart(size_t place) const { __builtin_prefetch(starts_.data() + place); }
    const uint32_t* Tokens(size_t place) const { return tokens_.data() + starts_[place]; }
    size_t Length(size_t place) const { return starts_[place + 1] - starts_[place]; }
    // The classes of a place's tokens, a byte each: the number's low byte.
    // Equal tokens have equal classes, so that what two sources have in
    // common by class bounds what they have in common by token, read from a
    // quarter of the memory; numbers run in the order first met, so the
    // commonest tokens, met first, share their classes with rare ones only.
    // Readable kClassPadding bytes past a place's end, so that classes are
    // read a whole word at a time: the bytes past it belong to the next
    // place or are zero.
    static uint8_t ClassOf(uint32_t number) { return static_cast<uint8_t>(number & 0xFF); }
    static constexpr size_t kClassPadding = 8;
    const uint8_t* Classes(size_t place) const { return classes_.data() + starts_[place]; }
    // The tokens of the place whose classes start there: what a search
    // found by the classes is scored without reading where it starts again.
    const uint32_t* TokensOf(const uint8_t* classes) const {
        return tokens_.data() + (classes - classes_.data());
    }
    // The memory the cache takes.
    size_t Bytes() const {
        return tokens_.capacity() * sizeof(uint32_t) + classes_.capacity() +
               starts_.capacity() * sizeof(uint64_t) + ids_.capacity() * sizeof(int64_t) +
               numberIds_.capacity() * sizeof(uint64_t) + numbers_.capacity() * sizeof(uint32_t) +
               index_.Bytes();
    }

  private:
    // Takes the saved form, when there is one; one that SQLite cannot read
    // is passed over. The cache is empty before.
    void TakeSaved(sqlite3* db);
    // Whether the places taken end where the memory's pairs of those ids
    // do: the newest place is the memory's first pair after the place
    // before it.
    bool EndsWithTheMemory(sqlite3* db) const;
    // A form that does not hold together, or of another layout, is left
    // aside: the cache stays empty, and Refresh reads every pair.
    void PassOver();
    // Holds nothing, ready to take or read the pairs.
    void Empty();
    // The number of a token id, a new one for an id not met before.
    uint32_t NumberOf(uint64_t tokenId);
    size_t SlotOf(uint64_t tokenId) const;
    // The classes end in the padding; places are added to them unpadded.
    void PadClasses() {
        const size_t end = starts_.back();
        classes_.resize(end + kClassPadding);
        std::fill(classes_.begin() + static_cast<std::ptrdiff_t>(end), classes_.end(), 0);
    }
    void UnpadClasses() { classes_.resize(starts_.back()); }

    bool loaded_ = false;  // every pair read
    int64_t dataVersion_ = -1;
    CtmStatement version_;
    // The numbers by token id: open addressing from TmTokenSlot, an empty
    // slot numbered kUnknown; never more than half full.
    std::vector<uint64_t> numberIds_;
    std::vector<uint32_t> numbers_;
    uint32_t numbered_ = 0;
    // The places taken from or written to the saved form.
    size_t saved_ = 0;
    bool stale_ = false;
    bool taken_ = false;
    bool passOver_ = false;
    std::vector<int64_t, plat::LargePageAllocator<int64_t>> ids_;  // ascending
    // Pairs deleted before the newest, whose tokens stay in place.
    std::unordered_set<int64_t, TmKeyedIdHash> removed_;
    std::vector<uint64_t, plat::LargePageAllocator<uint64_t>>
        starts_;  // of each pair's tokens, and the end
    std::vector<uint32_t, plat::LargePageAllocator<uint32_t>> tokens_;
    std::vector<uint8_t, plat::LargePageAllocator<uint8_t>> classes_;
    CtmTokenIndex index_;
};

}  // namespace pellum
