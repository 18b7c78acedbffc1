#include "components/pellum400/store/tmTokenCache.h"

#include <algorithm>
#include <string>

#include "components/pellum400/store/tmStore.h"
#include "components/pellum400/store/tmTokenIds.h"
#include "components/pellum400/store/tmTokenSlot.h"

namespace pellum {

int CtmTokenCache::Refresh(sqlite3* db, const std::function<bool()>& stopped) {
    // Stopping is checked once per this many pairs read.
    constexpr int64_t kPairsBetweenChecks = 1024;
    if (!version_.Valid()) {
        version_ = CtmStatement(db, "PRAGMA data_version");
    }
    int step = version_.Reset().Step();
    int64_t version = step == SQLITE_ROW ? version_.Int(0) : -1;
    version_.Reset();
    if (step != SQLITE_ROW) {
        return kTmErrDatabase;
    }
    if (loaded_ && version == dataVersion_) {
        return kTmOk;
    }
    // A reading stopped part-way goes on after the last pair read, unless
    // another connection changed the memory since; this one's own changes
    // meanwhile are among the pairs still to read or already kept in step.
    bool readOn = !loaded_ && !ids_.empty() && version == dataVersion_;
    if (!readOn) {
        // Another connection changed the memory since the last full reading:
        // it may have saved the form anew, which is tried again.
        passOver_ = passOver_ && !loaded_;
        Empty();
        stale_ = false;
        if (passOver_) {
            PassOver();
        } else {
            TakeSaved(db);
        }
    }
    UnpadClasses();
    // Padded again however the reading ends, so that the places read so far
    // can be searched.
    struct Repad {
        CtmTokenCache& cache;
        ~Repad() { cache.PadClasses(); }
    } repad{*this};
    loaded_ = false;
    dataVersion_ = version;
    const int64_t after = ids_.empty() ? INT64_MIN : ids_.back();
    // The arrays are made as large as the pairs need before they are read:
    // grown by doubling, they would be copied as they grow and once more to
    // give back what they took beyond their size, each copy holding twice
    // the memory for a moment.
    {
        CtmStatement size(db,
                          "SELECT count(*), coalesce(sum(length(tokens)), 0) FROM pair_tokens "
                          "WHERE id > ?");
        if (size.Bind(1, after).Step() != SQLITE_ROW) {
            return kTmErrDatabase;
        }
        const auto pairs = static_cast<size_t>(size.Int(0));
        const auto tokens = static_cast<size_t>(size.Int(1)) / 8;
        ids_.reserve(ids_.size() + pairs);
        starts_.reserve(starts_.size() + pairs);
        tokens_.reserve(tokens_.size() + tokens);
        classes_.reserve(classes_.size() + tokens + kClassPadding);
    }
    CtmStatement rest(db, "SELECT id, tokens FROM pair_tokens WHERE id > ? ORDER BY id");
    rest.Bind(1, after);
    int rc;
    int64_t read = 0;
    while ((rc = rest.Step()) == SQLITE_ROW) {
        std::string_view bytes = rest.Blob(1);
        if (bytes.size() % 8 != 0) {
            return kTmErrDamaged;
        }
        ids_.push_back(rest.Int(0));
        for (size_t at = 0; at < bytes.size(); at += 8) {
            tokens_.push_back(NumberOf(TmTokenIdAt(bytes.data() + at)));
            classes_.push_back(ClassOf(tokens_.back()));
        }
        starts_.push_back(tokens_.size());
        if (stopped && ++read % kPairsBetweenChecks == 0 && stopped()) {
            return kTmStopped;
        }
    }
    if (rc != SQLITE_DONE) {
        return kTmErrDatabase;
    }
    // Pairs added by another connection between the two reads made the
    // arrays grow beyond their size.
    PadClasses();
    tokens_.shrink_to_fit();
    classes_.shrink_to_fit();
    starts_.shrink_to_fit();
    ids_.shrink_to_fit();
    loaded_ = true;
    dataVersion_ = version;
    return kTmOk;
}

void CtmTokenCache::Empty() {
    // What a form passed over part-way took is given back.
    numberIds_ = {};
    numbers_ = {};
    numbered_ = 0;
    ids_ = {};
    removed_ = {};
    tokens_ = {};
    classes_ = {};
    starts_.assign(1, 0);
    index_.Clear();
    saved_ = 0;
    taken_ = false;
}

void CtmTokenCache::Clear() {
    loaded_ = false;
    version_ = {};
    numberIds_ = {};
    numbers_ = {};
    numbered_ = 0;
    ids_ = {};
    removed_ = {};
    saved_ = 0;
    stale_ = false;
    taken_ = false;
    passOver_ = false;
    starts_ = {};
    tokens_ = {};
    classes_ = {};
    index_.Clear();
}

size_t CtmTokenCache::SlotOf(uint64_t tokenId) const {
    const size_t mask = numbers_.size() - 1;
    size_t slot = TmTokenSlot(tokenId, mask);
    while (numbers_[slot] != kUnknown && numberIds_[slot] != tokenId) {
        slot = (slot + 1) & mask;
    }
    return slot;
}

uint32_t CtmTokenCache::NumberOf(uint64_t tokenId) {
    if (2 * (static_cast<size_t>(numbered_) + 1) > numbers_.size()) {
        std::vector<uint64_t> ids = std::move(numberIds_);
        std::vector<uint32_t> numbers = std::move(numbers_);
        numberIds_.assign(std::max<size_t>(1024, 2 * numbers.size()), 0);
        numbers_.assign(numberIds_.size(), kUnknown);
        for (size_t i = 0; i < numbers.size(); ++i) {
            if (numbers[i] != kUnknown) {
                size_t slot = SlotOf(ids[i]);
                numberIds_[slot] = ids[i];
                numbers_[slot] = numbers[i];
            }
        }
    }
    size_t slot = SlotOf(tokenId);
    if (numbers_[slot] == kUnknown) {
        numberIds_[slot] = tokenId;
        numbers_[slot] = numbered_++;
    }
    return numbers_[slot];
}

void CtmTokenCache::Add(int64_t id, const std::vector<uint64_t>& tokenIds) {
    if (!loaded_) {
        return;
    }
    if (!ids_.empty() && id <= ids_.back()) {
        // The newest pair's number given again after its deletion, or ids
        // out of the usual order: read anew rather than keep them sorted.
        Clear();
        return;
    }
    ids_.push_back(id);
    UnpadClasses();
    for (uint64_t tokenId : tokenIds) {
        tokens_.push_back(NumberOf(tokenId));
        classes_.push_back(ClassOf(tokens_.back()));
    }
    starts_.push_back(tokens_.size());
    PadClasses();
}

void CtmTokenCache::Remove(int64_t id) {
    size_t place = 0;
    if (!Find(id, &place)) {
        return;
    }
    if (place + 1 == ids_.size()) {
        ids_.pop_back();
        starts_.pop_back();
        tokens_.resize(starts_.back());
        PadClasses();
        index_.Truncate(place);
    } else {
        removed_.insert(id);
    }
}

const CtmTokenIndex& CtmTokenCache::Index() {
    // Places not listed are scored one by one: a build costs about as much
    // as scoring every place, so it waits until some of them are unlisted.
    constexpr size_t kUnlistedShare = 128;
    constexpr size_t kUnlistedLeast = 256;
    size_t unlisted = ids_.size() - index_.Places();
    if (unlisted > std::max(kUnlistedLeast, ids_.size() / kUnlistedShare)) {
        index_.Build(tokens_.data(), starts_.data(), ids_.size(), numbered_);
    }
    return index_;
}

uint32_t CtmTokenCache::Number(uint64_t tokenId) const {
    return numbers_.empty() ? kUnknown : numbers_[SlotOf(tokenId)];
}

bool CtmTokenCache::Find(int64_t id, size_t* place) const {
    if (ids_.empty() || id < ids_.front() || id > ids_.back()) {
        return false;
    }
    // Ids rise by at least one a place, by more only where pairs were
    // deleted: the place lies within that many gaps below its distance from
    // the first id. Worked out unsigned: the ids read from the file may lie
    // further apart than a signed difference holds.
    const auto first = static_cast<uint64_t>(ids_.front());
    const uint64_t offset = static_cast<uint64_t>(id) - first;
    const uint64_t gaps = static_cast<uint64_t>(ids_.back()) - first + 1 - ids_.size();
    auto begin = ids_.begin() + static_cast<std::ptrdiff_t>(offset > gaps ? offset - gaps : 0);
    auto end =
        ids_.begin() + static_cast<std::ptrdiff_t>(std::min<uint64_t>(offset, ids_.size() - 1) + 1);
    auto found = std::lower_bound(begin, end, id);
    if (found == end || *found != id || (!removed_.empty() && removed_.count(id) != 0)) {
        return false;
    }
    *place = static_cast<size_t>(found - ids_.begin());
    return true;
}

}  // namespace pellum
