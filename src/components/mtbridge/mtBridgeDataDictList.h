// The ordered dictionary list the engine receives: the document's
// dictionaries in engine order, or the catalogue of a direction.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "components/mtbridge/mtBridgeDataDict.h"

class CmtBridgeDataDictList {
  public:
    // The most dictionaries the engine opens at once.
    static constexpr int kMaxDicts = 20;

    int GetCount() const { return static_cast<int>(m_dicts.size()); }
    bool IsEmpty() const { return m_dicts.empty(); }

    // Index of the new entry.
    int Add(const CmtBridgeDataDict& dict);
    // An index past the end appends; false for a negative index.
    bool Insert(int index, const CmtBridgeDataDict& dict);
    // Index of the first entry with that path / display name, -1 when none.
    int Find(std::string_view path) const;
    int Find2(std::string_view name) const;
    // Null for an index outside the list.
    CmtBridgeDataDict* GetAt(int index);
    const CmtBridgeDataDict* GetAt(int index) const;
    bool ReplaceAt(int index, const CmtBridgeDataDict& dict);
    bool RemoveAt(int index);
    void Clear() { m_dicts.clear(); }
    // Removes every entry with that path; the number removed.
    int RemoveForDictPath(std::string_view path);
    // The dictionary that receives registrations (kind 2), null when none.
    const CmtBridgeDataDict* GetWriteUserDicInfo() const;
    bool IsWriteUserDic() const { return GetWriteUserDicInfo() != nullptr; }
    // The id texts of the terminology dictionaries (IsYougo), joined.
    std::string CreateYougoDicIDs() const;
    // The entry with that id, null when none.
    const CmtBridgeDataDict* GetAtByID(int id) const;
    // True when no further dictionary may be added.
    bool IsOverLimit() const { return GetCount() >= kMaxDicts; }

    bool operator==(const CmtBridgeDataDictList&) const = default;

  private:
    bool valid(int index) const { return index >= 0 && index < GetCount(); }

    std::vector<CmtBridgeDataDict> m_dicts;
};
