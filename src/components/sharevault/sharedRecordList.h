// The shared-file service's records, indexed by type and download path (the
// key: one record per copy) and by type and network path (the first record
// of that path), so that lookups stay quick with many records.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "components/sharevault/sharedFileInfo.h"

class CsharedRecordList {
  public:
    const std::vector<DsharedFileInfo>& All() const { return records_; }
    size_t Size() const { return records_.size(); }
    // Valid until the list next changes; changing a record's paths through
    // it is not allowed (SetDownloadPath does that).
    DsharedFileInfo& At(size_t index) { return records_[index]; }

    DsharedFileInfo* FindByDownloadPath(int type, std::string_view path);
    const DsharedFileInfo* FindByDownloadPath(int type, std::string_view path) const;
    DsharedFileInfo* FindByNetPath(int type, std::string_view path);

    // Appends the record; false when one of its type and download path is
    // there.
    bool Add(DsharedFileInfo info);
    // Removes the records the test picks; how many went.
    size_t RemoveIf(const std::function<bool(const DsharedFileInfo&)>& test);
    void Assign(std::vector<DsharedFileInfo> records);
    void SetDownloadPath(DsharedFileInfo* record, std::string path);

    // The key of a record in the download index.
    static std::string Key(int type, std::string_view path);

  private:
    void Reindex();

    std::vector<DsharedFileInfo> records_;
    std::unordered_map<std::string, size_t> byDownload_;
    std::unordered_map<std::string, size_t> byNet_;
};
