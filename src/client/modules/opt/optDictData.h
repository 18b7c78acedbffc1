// The dictionary list of the dictionary page: every dictionary the page
// knows (the direction's catalogue and the document's list), which of them
// are available and which are in use, in the document's order, and the
// learning dictionary. The index lists only ever name existing entries.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "client/modules/opt/optDictParam.h"

class CoptDictData {
  public:
    CoptDictData() = default;
    virtual ~CoptDictData() = default;
    CoptDictData(const CoptDictData&) = delete;
    CoptDictData& operator=(const CoptDictData&) = delete;

    virtual void Clear();
    virtual void CopyFrom(const CoptDictData& other);
    // As CopyFrom, for the list a document will use: the entry whose path is
    // the document's user dictionary becomes the one writable user
    // dictionary, every other writable one read-only, and no colour is kept.
    virtual void CopyFromForDocument(const CoptDictData& other, std::string_view userDictPath);
    // Adds what other knows and this list lacks (as available, read-only
    // user dictionaries) and drops what other no longer knows, except the
    // document's user dictionary.
    virtual void MergeList(const CoptDictData& other, std::string_view userDictPath);
    virtual void DeleteEntries();
    // Removes the entry at the index from the entries and both index lists;
    // the lists' later indexes move down by one.
    void RemoveEntry(std::int32_t index);
    virtual CoptDictParam* Add(std::int32_t kind, std::string_view name, std::string_view path,
                               std::int32_t used, COLORREF color, std::int32_t id,
                               std::int32_t yougo);
    // Appends a dictionary that was just created as available and not in
    // use (a writable user dictionary becomes read-only) and returns its
    // index.
    std::int32_t AddCreated(const CoptDictParam& created);

    // A slot may be empty (null).
    std::vector<std::unique_ptr<CoptDictParam>> m_entries;
    std::vector<std::int32_t> m_available;
    std::vector<std::int32_t> m_active;
    std::int32_t m_nUseLearnDic = 0;
    std::int32_t m_nLearnDicReadOnly = 0;
    std::string m_strLearnDicFile;

    // The entry at an index of the index lists, null when it names none.
    CoptDictParam* EntryAt(std::int32_t index) const;
    // The first entry with the path (ASCII letters compared without case),
    // -1 when none.
    int FindPath(std::string_view path) const;

  private:
    void copyLists(const CoptDictData& other);
};
