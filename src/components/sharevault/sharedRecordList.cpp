/*
 * Keeps the records in one vector and finds them through two hash maps, each leading from a key of
 * type and path to a position in that vector. Removing records shifts positions and a new path
 * changes a key, so every change but an append ends in Reindex.
 */
#include "components/sharevault/sharedRecordList.h"

// The type's digits end at the first '|', so a '|' in the path cannot make two pairs alike: type 1
// with "a|b" gives "1|a|b".
std::string CsharedRecordList::Key(int type, std::string_view path) {
    return std::to_string(type) + '|' + std::string(path);
}

DsharedFileInfo* CsharedRecordList::FindByDownloadPath(int type, std::string_view path) {
    auto found = byDownload_.find(Key(type, path));
    return found != byDownload_.end() ? &records_[found->second] : nullptr;
}

const DsharedFileInfo* CsharedRecordList::FindByDownloadPath(int type,
                                                             std::string_view path) const {
    auto found = byDownload_.find(Key(type, path));
    return found != byDownload_.end() ? &records_[found->second] : nullptr;
}

DsharedFileInfo* CsharedRecordList::FindByNetPath(int type, std::string_view path) {
    auto found = byNet_.find(Key(type, path));
    return found != byNet_.end() ? &records_[found->second] : nullptr;
}

bool CsharedRecordList::Add(DsharedFileInfo info) {
    const size_t index = records_.size();
    // A refused emplace changes nothing, so a duplicate leaves vector and maps as they were.
    if (!byDownload_.emplace(Key(info.m_nType, info.m_strDownloadPath), index).second) {
        return false;
    }
    byNet_.emplace(Key(info.m_nType, info.m_strNetPath), index);
    records_.push_back(std::move(info));
    return true;
}

size_t CsharedRecordList::RemoveIf(const std::function<bool(const DsharedFileInfo&)>& test) {
    const size_t removed = std::erase_if(records_, test);
    if (removed != 0) {
        Reindex();
    }
    return removed;
}

void CsharedRecordList::Assign(std::vector<DsharedFileInfo> records) {
    records_ = std::move(records);
    Reindex();
}

// The record must be an element of records_, since Reindex reads the new path from there.
void CsharedRecordList::SetDownloadPath(DsharedFileInfo* record, std::string path) {
    record->m_strDownloadPath = std::move(path);
    Reindex();
}

void CsharedRecordList::Reindex() {
    byDownload_.clear();
    byNet_.clear();
    // Going upwards with emplace lets the first record of a repeated key win, as in Add.
    for (size_t i = 0; i < records_.size(); ++i) {
        byDownload_.emplace(Key(records_[i].m_nType, records_[i].m_strDownloadPath), i);
        byNet_.emplace(Key(records_[i].m_nType, records_[i].m_strNetPath), i);
    }
}
