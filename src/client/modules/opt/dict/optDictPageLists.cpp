/*
 * Edits the page's copy of the dictionary record through two lists of entry indexes, m_active and
 * m_available, while the entries themselves stay in the copy. Moving a dictionary between the
 * lists moves its index and adjusts its use mark, kind and terminology mark to match. New entries
 * pass through the engine first, in acceptFromEngine, and are then placed by insertAccepted; a
 * refusal comes before the copy is touched. Rows are checked before use, and a row that does not
 * exist gives an empty, false, null or -1 answer.
 */
#include "client/modules/opt/dict/optDictPageLists.h"

#include <algorithm>

#include "client/modules/data/docParam/dataDocParamDictInfo.h"

namespace {

// The sign is tested first, because a negative row would turn into a huge number in the cast.
bool RowIn(const std::vector<std::int32_t>& order, int row) {
    return row >= 0 && static_cast<size_t>(row) < order.size();
}

// The row a list selects after one of its rows went: the same row, or the
// new last one.
int RowAfterRemoval(const std::vector<std::int32_t>& order, int row) {
    // Expects the list after the removal. With four rows left, row 4 becomes 3 and row 1 stays 1;
    // an empty list gives -1, which means no selection.
    return std::min(row, static_cast<int>(order.size()) - 1);
}

}  // namespace

CoptDictParam* CoptDictPageLists::entryAt(const std::vector<std::int32_t>& order, int row) const {
    return RowIn(order, row) ? copy_.EntryAt(order[static_cast<size_t>(row)]) : nullptr;
}

CoptDictParam* CoptDictPageLists::UsedEntry(int row) const {
    return entryAt(copy_.m_active, row);
}

CoptDictParam* CoptDictPageLists::AvailableEntry(int row) const {
    return entryAt(copy_.m_available, row);
}

void CoptDictPageLists::DropDanglingPositions() {
    for (auto* list : {&copy_.m_available, &copy_.m_active}) {
        std::erase_if(*list, [&](std::int32_t index) { return copy_.EntryAt(index) == nullptr; });
    }
}

std::optional<DoptDictRows> CoptDictPageLists::AddToUsed(int availableRow, int usedRow) {
    CoptDictParam* entry = AvailableEntry(availableRow);
    if (entry == nullptr || UsedCount() >= kOptDictMaxUsed) {
        return std::nullopt;
    }
    // The index has to be read before the erase, after which the row shows another dictionary or
    // none.
    const std::int32_t index = copy_.m_available[static_cast<size_t>(availableRow)];
    copy_.m_available.erase(copy_.m_available.begin() + availableRow);
    // Inserting at the selected row pushes that dictionary down by one; without a valid selection
    // the new one goes to the top.
    const int at = RowIn(copy_.m_active, usedRow) ? usedRow : 0;
    entry->m_nUsed = 1;
    copy_.m_active.insert(copy_.m_active.begin() + at, index);
    return DoptDictRows{at, RowAfterRemoval(copy_.m_available, availableRow)};
}

std::optional<DoptDictRows> CoptDictPageLists::RemoveFromUsed(int usedRow) {
    CoptDictParam* entry = UsedEntry(usedRow);
    if (entry == nullptr || entry->m_nKind == kDictKindBasic) {
        return std::nullopt;
    }
    const std::int32_t index = copy_.m_active[static_cast<size_t>(usedRow)];
    copy_.m_active.erase(copy_.m_active.begin() + usedRow);
    entry->m_nUsed = 0;
    // The available list holds no write dictionary, so the role is given up here and does not come
    // back with a later AddToUsed.
    if (entry->m_nKind == kDictKindUserWrite) {
        entry->m_nKind = kDictKindUser;
    }
    entry->m_nYougo = 0;
    auto& available = copy_.m_available;
    // The index goes in front of the first larger one: 5 put into {1, 4, 6} lands at row 2 and
    // gives {1, 4, 5, 6}. With no larger index it goes to the end.
    const auto at = std::find_if(available.begin(), available.end(),
                                 [index](std::int32_t other) { return other > index; });
    // The row is worked out before the insert, which invalidates the iterator.
    const int row = static_cast<int>(at - available.begin());
    available.insert(at, index);
    return DoptDictRows{RowAfterRemoval(copy_.m_active, usedRow), row};
}

int CoptDictPageLists::MoveUp(int usedRow) {
    // UsedEntry already refuses rows outside the list, so only the top row needs a test of its
    // own.
    if (UsedEntry(usedRow) == nullptr || usedRow == 0) {
        return -1;
    }
    std::swap(copy_.m_active[static_cast<size_t>(usedRow)],
              copy_.m_active[static_cast<size_t>(usedRow - 1)]);
    return usedRow - 1;
}

int CoptDictPageLists::MoveDown(int usedRow) {
    if (UsedEntry(usedRow) == nullptr || usedRow + 1 >= UsedCount()) {
        return -1;
    }
    std::swap(copy_.m_active[static_cast<size_t>(usedRow)],
              copy_.m_active[static_cast<size_t>(usedRow + 1)]);
    return usedRow + 1;
}

bool CoptDictPageLists::MakeWriteDictionary(int usedRow) {
    CoptDictParam* entry = UsedEntry(usedRow);
    if (entry == nullptr || entry->m_nKind != kDictKindUser) {
        return false;
    }
    // One write dictionary per style: the one before becomes a read one.
    for (const auto& other : copy_.m_entries) {
        // Runs over the entries of the copy and not just the used rows, so a write dictionary
        // outside the used list loses the role too.
        if (other != nullptr && other->m_nKind == kDictKindUserWrite) {
            other->m_nKind = kDictKindUser;
        }
    }
    // Must follow the loop, which would otherwise turn this entry back into a read dictionary.
    entry->m_nKind = kDictKindUserWrite;
    return true;
}

bool CoptDictPageLists::MakeReadDictionary(int usedRow) {
    CoptDictParam* entry = UsedEntry(usedRow);
    if (entry == nullptr || entry->m_nKind != kDictKindUserWrite) {
        return false;
    }
    // No other dictionary takes over the role, so the copy may be left without a write dictionary.
    entry->m_nKind = kDictKindUser;
    return true;
}

bool CoptDictPageLists::ToggleTerminology(int usedRow) {
    CoptDictParam* entry = UsedEntry(usedRow);
    if (entry == nullptr || entry->m_nKind == kDictKindBasic) {
        return false;
    }
    entry->m_nYougo = entry->m_nYougo != 0 ? 0 : 1;
    return true;
}

bool CoptDictPageLists::SetColor(const DoptDictPlace& place, COLORREF color) {
    CoptDictParam* entry = EntryOf(place);
    if (entry == nullptr) {
        return false;
    }
    entry->m_color = color;
    return true;
}

std::optional<CoptDictParam> CoptDictPageLists::acceptFromEngine(
    std::string_view path, const OptDictRegisterRequest& request) {
    if (!request) {
        return std::nullopt;
    }
    // The engine fills this local entry, so a refusal leaves nothing behind in the copy.
    CoptDictParam accepted;
    accepted.m_strPath = path;
    CoptDictRequest call;
    call.kind = kOptDictRequestCreate;
    call.entry = &accepted;
    if (request(call) != 0) {
        return std::nullopt;
    }
    return accepted;
}

DoptDictPlace CoptDictPageLists::insertAccepted(bool toUsed, const CoptDictParam& accepted,
                                                std::string_view name, int row) {
    // A full used list sends the entry to the available list, and the returned place tells the
    // caller which list it went to.
    const bool used = toUsed && UsedCount() < kOptDictMaxUsed;
    if (toUsed && !used) {
        // The row belongs to the full used list: the end of the other one.
        row = -1;
    }
    // A new entry joins as available; it then moves to its place.
    const std::int32_t index = copy_.AddCreated(accepted);
    // AddCreated has put the index at the end of the available list. It is taken off again so that
    // the insert below does not list the entry twice.
    copy_.m_available.pop_back();
    CoptDictParam& added = *copy_.EntryAt(index);
    added.m_strName = name;
    added.m_nUsed = used ? 1 : 0;
    auto& target = order(used);
    // A row equal to the size is allowed and means the end: in a list of three, row 3 appends, and
    // so do -1 and 5.
    const int at = row >= 0 && static_cast<size_t>(row) <= target.size()
                       ? row
                       : static_cast<int>(target.size());
    target.insert(target.begin() + at, index);
    return DoptDictPlace{used, at};
}

int CoptDictPageLists::AppendAvailable(const CoptDictParam& accepted) {
    copy_.AddCreated(accepted);
    // AddCreated appends to the available list, so the new entry is its last row.
    return AvailableCount() - 1;
}

std::optional<DoptDictPlace> CoptDictPageLists::InsertRegisteredEntry(
    bool toUsed, std::string_view path, std::string_view name, int row,
    const OptDictRegisterRequest& request) {
    const std::optional<CoptDictParam> accepted = acceptFromEngine(path, request);
    if (!accepted) {
        return std::nullopt;
    }
    return insertAccepted(toUsed, *accepted, name, row);
}

std::optional<int> CoptDictPageLists::RemoveEntry(bool used, int row) {
    auto& list = order(used);
    if (!RowIn(list, row)) {
        return std::nullopt;
    }
    // Takes the entry out of the copy and its index out of the orders; list refers to one of
    // these, so the next line sees the shorter size.
    copy_.RemoveEntry(list[static_cast<size_t>(row)]);
    return RowAfterRemoval(list, row);
}

bool CoptDictPageLists::ReplaceEntry(bool used, int row, std::string_view path,
                                     std::string_view name, const OptDictRegisterRequest& request) {
    // Valid only until RemoveEntry below drops the entry, so whatever must survive is copied out
    // before that.
    const CoptDictParam* old = EntryOf({used, row});
    if (old == nullptr) {
        return false;
    }
    // The engine reads the new file first: when it refuses, the row keeps
    // the dictionary it showed.
    const std::optional<CoptDictParam> accepted = acceptFromEngine(path, request);
    if (!accepted) {
        return false;
    }
    // The file moved or was published: the dictionary is the same, and so
    // is its terminology mark.
    const std::int32_t kind = old->m_nKind;
    const std::int32_t yougo = old->m_nYougo;
    // Removing before inserting frees the place: a used list with 11 dictionaries drops to 10, and
    // the new entry still fits in. The other way round it would land in the available list.
    RemoveEntry(used, row);
    // The old row is still valid for the insert: after row 4 of five has gone, 4 equals the new
    // size and means the end.
    const DoptDictPlace place = insertAccepted(used, *accepted, name, row);
    CoptDictParam* entry = EntryOf(place);
    // Overrides the kind the entry joined with, so a write dictionary keeps its role after its
    // file has moved.
    entry->m_nKind = kind;
    entry->m_nYougo = yougo;
    return true;
}
