// The named translation styles of both directions, in the order they were
// added. The list owns its entries; style files live in the style folders the
// settings object names.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "client/modules/data/appParam/dataStyleInfo.h"

class CdataAppParam;

class CdataStyleInfoList {
  public:
    CdataStyleInfoList() = default;
    CdataStyleInfoList(const CdataStyleInfoList&) = delete;
    CdataStyleInfoList& operator=(const CdataStyleInfoList&) = delete;

    void SetAppParam(const CdataAppParam* appParam) { m_pAppParam = appParam; }

    void Add(std::string_view name, int key, int kind);
    // Adds nothing for a file name without ".ini"; the default style's file
    // always lists as the default kind.
    void AddParsed(std::string_view fileName, int key, int kind);
    void Remove(std::string_view name, int key);
    void RemoveAll() { m_entries.clear(); }

    int Exists(std::string_view fileName, int key) const;
    int ExistsKind(std::string_view name, int key, int kindMask) const;
    int CountKind(int kind) const;
    int CountKey(int key) const;
    std::string GetKindLabel(std::string_view name, int key) const;

    // Paths of style files; empty for a name that may not become a file name.
    std::string GetFilePath(std::string_view name, int key, int kindMask) const;
    std::string GetFilePath2(std::string_view name, int key) const;
    bool FileExists(std::string_view name, int key) const;

    // format holds one "%s" for the base and one "%d" for the counter.
    std::string MakeUniqueName(std::string_view base, int key, bool alwaysNumber,
                               std::string_view format) const;
    int Rename(std::string_view oldName, std::string_view newName, int key);

    size_t GetCount() const { return m_entries.size(); }
    const CdataStyleInfo& GetAt(size_t index) const { return *m_entries[index]; }

  private:
    const CdataStyleInfo* find(std::string_view name, int key) const;

    std::vector<std::unique_ptr<CdataStyleInfo>> m_entries;
    const CdataAppParam* m_pAppParam = nullptr;
};
