// The token cache's saved form. "saved_tokens" holds, in row 0, what the
// form holds (its layout, places, tokens, numbers), then the arrays one
// after the other in rows of kPartBytes: the pairs' ids, where each pair's
// tokens start (and the end), the tokens by number (in two bytes each when
// there are at most kNarrowNumbers numbers), the token id of each number,
// and the posting lists. Written in this machine's byte order, with the
// layout number telling another order apart. "saved_removed" lists the
// pairs deleted since.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>

#include "components/pellum400/store/tmSavedParts.h"
#include "components/pellum400/store/tmStore.h"
#include "components/pellum400/store/tmTokenCache.h"

namespace pellum {

namespace {

// Bumped whenever the layout changes; its bytes also tell the byte order.
// A form of another layout, or one that does not hold together, is passed
// over: the pairs are read one by one, and it is saved anew.
constexpr int64_t kSavedLayout = 0x746d73310002;
// The layout before, every token in four bytes: still taken.
constexpr int64_t kWideLayout = 0x746d73310001;
constexpr size_t kHeadFields = 5;
// Up to so many numbers the tokens are kept in two bytes each: the largest
// part of the form, and the numbers of most memories fit (a million
// Japanese pairs hold some 50,000), so that it is a third smaller to read.
constexpr uint64_t kNarrowNumbers = uint64_t{1} << 16;
// The narrow tokens go through a buffer of so many at a time.
constexpr size_t kNarrowChunk = size_t{1} << 18;

// The form's tables struck from the schema without reading them, their
// pages left unused until the file is rewritten: a form passed over may lie
// on pages SQLite cannot read, and a damaged page read within a transaction
// ends it; freeing the pages would follow damaged ones wherever they point,
// maybe into another table's. A view in a table's place goes the same way.
bool StrikeSavedTables(sqlite3* db) {
    if (TmExec(db, "PRAGMA writable_schema = ON") != SQLITE_OK) {
        return false;
    }
    const bool struck =
        TmExec(db,
               "DELETE FROM sqlite_master WHERE tbl_name IN ('saved_tokens', 'saved_removed')") ==
        SQLITE_OK;
    // Turned off whatever came of it; the schema is read anew without them.
    return TmExec(db, "PRAGMA writable_schema = RESET") == SQLITE_OK && struck;
}

}  // namespace

std::string CtmTokenCache::SavedSchema() {
    return "CREATE TABLE IF NOT EXISTS saved_tokens(part INTEGER PRIMARY KEY, bytes BLOB NOT "
           "NULL);"
           "CREATE TABLE IF NOT EXISTS saved_removed(id INTEGER PRIMARY KEY);";
}

int CtmTokenCache::NoteRemoved(sqlite3* db, int64_t id) {
    CtmStatement note(db, "INSERT OR IGNORE INTO saved_removed(id) VALUES(?)");
    return note.Bind(1, id).Step() == SQLITE_DONE ? kTmOk : kTmErrDatabase;
}

int CtmTokenCache::Save(sqlite3* db) {
    if (PassedOver()
            ? !StrikeSavedTables(db) || TmExec(db, SavedSchema().c_str()) != SQLITE_OK
            : TmExec(db, "DELETE FROM saved_tokens; DELETE FROM saved_removed;") != SQLITE_OK) {
        return kTmErrDatabase;
    }
    std::vector<uint64_t> idOfNumber(numbered_);
    for (size_t slot = 0; slot < numbers_.size(); ++slot) {
        if (numbers_[slot] != kUnknown) {
            idOfNumber[numbers_[slot]] = numberIds_[slot];
        }
    }
    // The lists are kept too, built on every place held: building them
    // takes as long as reading the pairs.
    index_.Build(tokens_.data(), starts_.data(), ids_.size(), numbered_);
    const std::array<int64_t, kHeadFields> head{kSavedLayout, static_cast<int64_t>(ids_.size()),
                                                static_cast<int64_t>(starts_.back()),
                                                static_cast<int64_t>(numbered_), 1};
    CtmStatement insertHead(db, "INSERT INTO saved_tokens(part, bytes) VALUES(0, ?)");
    if (insertHead
            .BindBlob(1, std::string_view(reinterpret_cast<const char*>(head.data()),
                                          kHeadFields * sizeof(int64_t)))
            .Step() != SQLITE_DONE) {
        return kTmErrDatabase;
    }
    CtmPartWriter parts(db, "saved_tokens");
    parts.Write(ids_.data(), ids_.size() * sizeof(int64_t));
    parts.Write(starts_.data(), starts_.size() * sizeof(uint64_t));
    if (numbered_ > kNarrowNumbers) {
        parts.Write(tokens_.data(), starts_.back() * sizeof(uint32_t));
    } else {
        std::vector<uint16_t> narrow;
        for (size_t at = 0; at < starts_.back(); at += kNarrowChunk) {
            const size_t count = std::min(kNarrowChunk, starts_.back() - at);
            narrow.resize(count);
            std::transform(tokens_.begin() + static_cast<std::ptrdiff_t>(at),
                           tokens_.begin() + static_cast<std::ptrdiff_t>(at + count),
                           narrow.begin(),
                           [](uint32_t number) { return static_cast<uint16_t>(number); });
            parts.Write(narrow.data(), count * sizeof(uint16_t));
        }
    }
    parts.Write(idOfNumber.data(), idOfNumber.size() * sizeof(uint64_t));
    index_.Save([&](const void* data, size_t bytes) { parts.Write(data, bytes); });
    if (!parts.Finish()) {
        return kTmErrDatabase;
    }
    for (int64_t id : removed_) {
        if (NoteRemoved(db, id) != kTmOk) {
            return kTmErrDatabase;
        }
    }
    saved_ = ids_.size();
    stale_ = false;
    passOver_ = false;
    return kTmOk;
}

void CtmTokenCache::PassOver() {
    Empty();
    stale_ = true;
}

void CtmTokenCache::TakeSaved(sqlite3* db) {
    // What SQLite cannot read of the form (a damaged page, a view in a
    // table's place) is damage like any other: the pairs are there to read.
    CtmStatement headRow(db, "SELECT bytes FROM saved_tokens WHERE part = 0");
    if (!headRow.Valid()) {
        // A memory opened read-only that was never saved has no such table.
        CtmStatement table(db, "SELECT 1 FROM sqlite_master WHERE name = 'saved_tokens'");
        if (table.Step() != SQLITE_DONE) {
            PassOver();
        }
        return;
    }
    const int step = headRow.Step();
    if (step == SQLITE_DONE) {
        return;
    }
    std::array<int64_t, kHeadFields> head{};
    if (step != SQLITE_ROW) {
        return PassOver();
    }
    const std::string_view headBytes = headRow.Blob(0);
    if (headBytes.size() != sizeof head) {
        return PassOver();
    }
    std::memcpy(head.data(), headBytes.data(), sizeof head);
    const auto [layout, places, tokens, numbers, indexed] = head;
    if ((layout != kSavedLayout && layout != kWideLayout) || places < 0 || tokens < 0 ||
        numbers < 0 || (indexed != 0 && indexed != 1) ||
        static_cast<uint64_t>(numbers) >= kUnknown) {
        return PassOver();
    }
    // Every count is checked against the bytes the rows hold before
    // anything is made to its size: a damaged count asks for no more memory
    // than the file has.
    CtmPartReader parts(db, "saved_tokens");
    const bool narrowTokens =
        layout == kSavedLayout && static_cast<uint64_t>(numbers) <= kNarrowNumbers;
    uint64_t left = parts.Left();
    if (!TmTakeBytes(static_cast<uint64_t>(places), sizeof(int64_t), &left) ||
        !TmTakeBytes(static_cast<uint64_t>(places) + 1, sizeof(uint64_t), &left) ||
        !TmTakeBytes(static_cast<uint64_t>(tokens), narrowTokens ? 2 : 4, &left) ||
        !TmTakeBytes(static_cast<uint64_t>(numbers), sizeof(uint64_t), &left)) {
        return PassOver();
    }
    ids_.resize(static_cast<size_t>(places));
    starts_.resize(static_cast<size_t>(places) + 1);
    tokens_.resize(static_cast<size_t>(tokens));
    // Made to size with the padding, so that padding them does not copy them.
    classes_.reserve(tokens_.size() + kClassPadding);
    classes_.resize(tokens_.size());
    std::vector<uint64_t> idOfNumber(static_cast<size_t>(numbers));
    // The classes are worked out and the highest number found as the tokens
    // are taken: the tokens are gone over once.
    uint32_t highest = 0;
    auto take = [&](size_t at, uint32_t number) {
        tokens_[at] = number;
        classes_[at] = ClassOf(number);
        highest = std::max(highest, number);
    };
    auto readTokens = [&] {
        if (!narrowTokens) {
            if (!parts.Read(tokens_.data(), tokens_.size() * sizeof(uint32_t))) {
                return false;
            }
            for (size_t at = 0; at < tokens_.size(); ++at) {
                take(at, tokens_[at]);
            }
            return true;
        }
        std::vector<uint16_t> narrow(std::min(kNarrowChunk, tokens_.size()));
        for (size_t at = 0; at < tokens_.size(); at += narrow.size()) {
            const size_t count = std::min(narrow.size(), tokens_.size() - at);
            if (!parts.Read(narrow.data(), count * sizeof(uint16_t))) {
                return false;
            }
            for (size_t i = 0; i < count; ++i) {
                take(at + i, narrow[i]);
            }
        }
        return true;
    };
    if (!parts.Read(ids_.data(), ids_.size() * sizeof(int64_t)) ||
        !parts.Read(starts_.data(), starts_.size() * sizeof(uint64_t)) || !readTokens() ||
        !parts.Read(idOfNumber.data(), idOfNumber.size() * sizeof(uint64_t))) {
        return PassOver();
    }
    // What the search relies on without looking again: ids rising from
    // above zero (the store numbers its pairs from 1), starts rising to the
    // tokens' end, every token a number held.
    const bool idsRise =
        (ids_.empty() || ids_.front() > 0) &&
        std::adjacent_find(ids_.begin(), ids_.end(), std::greater_equal<>()) == ids_.end();
    const bool startsRise =
        starts_.front() == 0 && starts_.back() == tokens_.size() &&
        std::adjacent_find(starts_.begin(), starts_.end(), std::greater<>()) == starts_.end();
    const bool numbersHeld = tokens_.empty() || highest < static_cast<uint64_t>(numbers);
    if (!idsRise || !startsRise || !numbersHeld ||
        (indexed != 0 &&
         !index_.Take([&](void* data, size_t bytes) { return parts.Read(data, bytes); }, left,
                      starts_.data(), ids_.size(), static_cast<uint32_t>(numbers))) ||
        !parts.AtEnd()) {
        return PassOver();
    }
    for (uint64_t tokenId : idOfNumber) {
        NumberOf(tokenId);
    }
    if (numbered_ != static_cast<uint64_t>(numbers)) {
        return PassOver();  // a token id listed twice
    }
    // The form of the layout before is taken as it is, and saved anew in
    // this one where the memory may be written.
    stale_ = layout != kSavedLayout;
    taken_ = true;
    PadClasses();
    saved_ = ids_.size();
    // The newest first, so that those deleted at the end leave the places
    // and ids after them read anew: a new pair may take such an id again.
    // Such a pair is the only one the list may name that the memory holds;
    // a place before the newest left would hide its pair in every process.
    CtmStatement removed(db,
                         "SELECT r.id, EXISTS(SELECT 1 FROM pair_tokens p WHERE p.id = r.id) "
                         "FROM saved_removed r ORDER BY r.id DESC");
    int rc;
    while ((rc = removed.Step()) == SQLITE_ROW) {
        const int64_t id = removed.Int(0);
        size_t place = 0;
        if (removed.Int(1) != 0 && Find(id, &place) && place + 1 != ids_.size()) {
            return PassOver();
        }
        Remove(id);
    }
    // Without the list, the pairs deleted since are not known.
    if (rc != SQLITE_DONE || !EndsWithTheMemory(db)) {
        PassOver();
    }
}

bool CtmTokenCache::EndsWithTheMemory(sqlite3* db) const {
    if (ids_.empty()) {
        return true;
    }
    // The memory numbers a new pair after its newest, and every pair of the
    // form not deleted since is held: the first pair after the place before
    // the newest is the newest. A form naming an id past the memory's
    // (another's bytes, a bit flipped) would answer for no pair added
    // since, and its newest place would stand for the one that takes the
    // id. One indexed look, so that the first search does not feel it.
    CtmStatement next(db, "SELECT id FROM pair_tokens WHERE id > ? ORDER BY id LIMIT 1");
    next.Bind(1, ids_.size() > 1 ? ids_[ids_.size() - 2] : INT64_MIN);
    return next.Step() == SQLITE_ROW && next.Int(0) == ids_.back();
}

}  // namespace pellum
