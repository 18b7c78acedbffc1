#include "components/pellum400/store/tmTokenCache.h"

#include <algorithm>

#include "components/pellum400/store/tmStore.h"
#include "components/pellum400/store/tmTokenIds.h"

namespace pellum {

int CtmTokenCache::Refresh(sqlite3* db) {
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
    numbers_.clear();
    ids_.clear();
    removed_.clear();
    tokens_.clear();
    starts_.assign(1, 0);
    loaded_ = false;
    CtmStatement all(db, "SELECT id, tokens FROM pair_tokens ORDER BY id");
    std::vector<uint64_t> tokenIds;
    int rc;
    while ((rc = all.Step()) == SQLITE_ROW) {
        if (!TmUnpackTokenIds(all.Blob(1), &tokenIds)) {
            return kTmErrDamaged;
        }
        Append(all.Int(0), tokenIds);
    }
    if (rc != SQLITE_DONE) {
        return kTmErrDatabase;
    }
    loaded_ = true;
    dataVersion_ = version;
    return kTmOk;
}

void CtmTokenCache::Clear() {
    loaded_ = false;
    version_ = {};
    numbers_ = {};
    ids_ = {};
    removed_ = {};
    starts_ = {};
    tokens_ = {};
}

void CtmTokenCache::Append(int64_t id, const std::vector<uint64_t>& tokenIds) {
    ids_.push_back(id);
    for (uint64_t tokenId : tokenIds) {
        auto [at, added] = numbers_.try_emplace(tokenId, static_cast<uint32_t>(numbers_.size()));
        tokens_.push_back(at->second);
    }
    starts_.push_back(tokens_.size());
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
    Append(id, tokenIds);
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
    } else {
        removed_.insert(id);
    }
}

uint32_t CtmTokenCache::Number(uint64_t tokenId) const {
    auto found = numbers_.find(tokenId);
    return found == numbers_.end() ? kUnknown : found->second;
}

bool CtmTokenCache::Find(int64_t id, size_t* place) const {
    if (ids_.empty() || id < ids_.front() || id > ids_.back()) {
        return false;
    }
    // Ids rise by at least one a place, by more only where pairs were
    // deleted: the place lies within that many gaps below its distance from
    // the first id.
    auto offset = static_cast<uint64_t>(id - ids_.front());
    uint64_t gaps = static_cast<uint64_t>(ids_.back() - ids_.front()) + 1 - ids_.size();
    auto begin = ids_.begin() + static_cast<std::ptrdiff_t>(offset > gaps ? offset - gaps : 0);
    auto end =
        ids_.begin() + static_cast<std::ptrdiff_t>(std::min<uint64_t>(offset + 1, ids_.size()));
    auto found = std::lower_bound(begin, end, id);
    if (found == end || *found != id || (!removed_.empty() && removed_.count(id) != 0)) {
        return false;
    }
    *place = static_cast<size_t>(found - ids_.begin());
    return true;
}

}  // namespace pellum
