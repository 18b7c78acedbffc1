/*
 * Keeps dictionaries in a vector and finds them by linear search on path, name, kind or id, so the
 * first match wins when entries repeat. Lookups hand out pointers into the vector: adding,
 * inserting or removing an entry may leave them dangling. Adding does not apply the kMaxDicts
 * limit; it is for the caller to ask IsOverLimit.
 */
#include "components/mtbridge/mtBridgeDataDictList.h"

#include <algorithm>

int CmtBridgeDataDictList::Add(const CmtBridgeDataDict& dict) {
    m_dicts.push_back(dict);
    return GetCount() - 1;
}

bool CmtBridgeDataDictList::Insert(int index, const CmtBridgeDataDict& dict) {
    if (index < 0) {
        return false;
    }
    // With three entries, index 1 puts the new one second, and index 9 is cut to 3, which is the
    // end.
    m_dicts.insert(m_dicts.begin() + std::min(index, GetCount()), dict);
    return true;
}

int CmtBridgeDataDictList::Find(std::string_view path) const {
    for (int i = 0; i < GetCount(); ++i) {
        if (m_dicts[i].GetPathName() == path) {
            return i;
        }
    }
    return -1;
}

int CmtBridgeDataDictList::Find2(std::string_view name) const {
    for (int i = 0; i < GetCount(); ++i) {
        if (m_dicts[i].GetDictName() == name) {
            return i;
        }
    }
    return -1;
}

CmtBridgeDataDict* CmtBridgeDataDictList::GetAt(int index) {
    return valid(index) ? &m_dicts[index] : nullptr;
}

const CmtBridgeDataDict* CmtBridgeDataDictList::GetAt(int index) const {
    return valid(index) ? &m_dicts[index] : nullptr;
}

bool CmtBridgeDataDictList::ReplaceAt(int index, const CmtBridgeDataDict& dict) {
    if (!valid(index)) {
        return false;
    }
    m_dicts[index] = dict;
    return true;
}

bool CmtBridgeDataDictList::RemoveAt(int index) {
    if (!valid(index)) {
        return false;
    }
    m_dicts.erase(m_dicts.begin() + index);
    return true;
}

int CmtBridgeDataDictList::RemoveForDictPath(std::string_view path) {
    // The path must not view the string of an entry in this list, since erasing moves entries
    // while the path is still being compared.
    return static_cast<int>(std::erase_if(
        m_dicts, [path](const CmtBridgeDataDict& d) { return d.GetPathName() == path; }));
}

const CmtBridgeDataDict* CmtBridgeDataDictList::GetWriteUserDicInfo() const {
    for (const CmtBridgeDataDict& dict : m_dicts) {
        if (dict.GetKind() == 2) {
            return &dict;
        }
    }
    return nullptr;
}

std::string CmtBridgeDataDictList::CreateYougoDicIDs() const {
    std::string ids;
    for (const CmtBridgeDataDict& dict : m_dicts) {
        if (dict.IsYougo()) {
            // Each id adds exactly two characters, so a reader can split the joined text without
            // separators.
            ids += CmtBridgeDataDict::GetDictIDText(dict.GetID());
        }
    }
    return ids;
}

const CmtBridgeDataDict* CmtBridgeDataDictList::GetAtByID(int id) const {
    for (const CmtBridgeDataDict& dict : m_dicts) {
        if (dict.GetID() == id) {
            return &dict;
        }
    }
    return nullptr;
}
