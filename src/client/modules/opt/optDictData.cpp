/*
 * Owns the dictionary entries and keeps two lists of positions into them, m_available and
 * m_active, in step with them. Add only appends an entry; AddCreated and MergeList then record the
 * new position as available. Copying rebuilds the entries slot by slot, so the source's position
 * lists can be taken over unchanged. A single entry leaves through RemoveEntry, which renumbers
 * both lists.
 */
#include "client/modules/opt/optDictData.h"

#include <algorithm>

#include "client/modules/data/docParam/dataDocParamDictInfo.h"
#include "platform/sjisChar.h"

void CoptDictData::Clear() {
    // Dropping the entries alone would leave both index lists naming positions that no longer
    // exist, so the lists are emptied with them.
    DeleteEntries();
    m_available.clear();
    m_active.clear();
    m_nUseLearnDic = 0;
    m_nLearnDicReadOnly = 0;
    m_strLearnDicFile.clear();
}

void CoptDictData::DeleteEntries() {
    m_entries.clear();
}

// Each entry is allocated on its own, so the returned pointer stays valid while m_entries grows,
// until that entry is removed. m_nLoadID stays 0 unless the caller sets it.
CoptDictParam* CoptDictData::Add(std::int32_t kind, std::string_view name, std::string_view path,
                                 std::int32_t used, COLORREF color, std::int32_t id,
                                 std::int32_t yougo) {
    auto entry = std::make_unique<CoptDictParam>();
    entry->m_nKind = kind;
    entry->m_strName = name;
    entry->m_strPath = path;
    entry->m_nUsed = used;
    entry->m_color = color;
    entry->m_nID = id;
    entry->m_nYougo = yougo;
    m_entries.push_back(std::move(entry));
    return m_entries.back().get();
}

std::int32_t CoptDictData::AddCreated(const CoptDictParam& created) {
    const std::int32_t kind =
        created.m_nKind == kDictKindUserWrite ? kDictKindUser : created.m_nKind;
    CoptDictParam* entry = Add(kind, created.m_strName, created.m_strPath, 0, created.m_color,
                               created.m_nID, created.m_nYougo);
    entry->m_nLoadID = created.m_nID;
    const auto index = static_cast<std::int32_t>(m_entries.size() - 1);
    m_available.push_back(index);
    return index;
}

void CoptDictData::copyLists(const CoptDictData& other) {
    m_available = other.m_available;
    m_active = other.m_active;
    m_nUseLearnDic = other.m_nUseLearnDic;
    m_nLearnDicReadOnly = other.m_nLearnDicReadOnly;
    m_strLearnDicFile = other.m_strLearnDicFile;
}

void CoptDictData::CopyFrom(const CoptDictData& other) {
    // Clear would empty the source before it could be read.
    if (&other == this) {
        return;
    }
    Clear();
    for (const auto& e : other.m_entries) {
        if (!e) {
            // An empty slot is copied as an empty slot; skipping it would shift every later entry
            // away from the position the copied lists name.
            m_entries.push_back(nullptr);
            continue;
        }
        Add(e->m_nKind, e->m_strName, e->m_strPath, e->m_nUsed, e->m_color, e->m_nID, e->m_nYougo);
    }
    copyLists(other);
}

void CoptDictData::CopyFromForDocument(const CoptDictData& other, std::string_view userDictPath) {
    if (&other == this) {
        return;
    }
    CopyFrom(other);
    for (auto& e : m_entries) {
        if (!e) {
            continue;
        }
        // With an empty userDictPath nothing matches, so every entry of kind 2 becomes 3.
        if (!userDictPath.empty() && plat::SjisEqualNoCase(e->m_strPath, userDictPath)) {
            e->m_nKind = 2;
        } else if (e->m_nKind == 2) {
            e->m_nKind = 3;
        }
        e->m_color = 0;
    }
}

int CoptDictData::FindPath(std::string_view path) const {
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i] && plat::SjisEqualNoCase(m_entries[i]->m_strPath, path)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

CoptDictParam* CoptDictData::EntryAt(std::int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= m_entries.size()) {
        return nullptr;
    }
    return m_entries[static_cast<size_t>(index)].get();
}

void CoptDictData::RemoveEntry(std::int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= m_entries.size()) {
        return;
    }
    m_entries.erase(m_entries.begin() + index);
    for (auto* list : {&m_available, &m_active}) {
        // The removed index must go before the others move down: removing 2 from {0, 2, 3} gives
        // {0, 3}, then {0, 2}. In the reverse order the old 3 would become 2 and be erased as
        // well.
        list->erase(std::remove(list->begin(), list->end(), index), list->end());
        for (auto& value : *list) {
            if (value > index) {
                --value;
            }
        }
    }
}

void CoptDictData::MergeList(const CoptDictData& other, std::string_view userDictPath) {
    if (&other == this) {
        return;
    }
    for (const auto& e : other.m_entries) {
        // FindPath also sees entries added earlier in this loop, so a path that occurs twice in
        // other is added once.
        if (!e || FindPath(e->m_strPath) >= 0) {
            continue;
        }
        CoptDictParam* added = Add(e->m_nKind == 2 ? 3 : e->m_nKind, e->m_strName, e->m_strPath, 0,
                                   e->m_color, e->m_nID, e->m_nYougo);
        added->m_nLoadID = e->m_nID;
        m_available.push_back(static_cast<std::int32_t>(m_entries.size() - 1));
    }
    size_t j = 0;
    // A removal moves the next entry into position j, so j advances only past entries that are
    // kept. Empty slots stay.
    while (j < m_entries.size()) {
        const auto& e = m_entries[j];
        const bool keep =
            !e || (!userDictPath.empty() && plat::SjisEqualNoCase(e->m_strPath, userDictPath)) ||
            other.FindPath(e->m_strPath) >= 0;
        if (keep) {
            ++j;
        } else {
            RemoveEntry(static_cast<std::int32_t>(j));
        }
    }
}
