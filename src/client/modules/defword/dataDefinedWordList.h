// The defined words of a document in the order the dialogs show them, the
// engine receives them and the document file stores them.
#pragma once

#include <string_view>
#include <vector>

#include "client/modules/defword/dataDefinedWordRecord.h"

class CdataDefinedWordList {
  public:
    int GetCount() const { return static_cast<int>(m_records.size()); }
    // Null when the index is outside the list.
    CdataDefinedWordRecord* GetRecordAt(int index);
    const CdataDefinedWordRecord* GetRecordAt(int index) const;
    void AddCopy(const CdataDefinedWordRecord& record);
    void AppendCopies(const CdataDefinedWordList& list);
    void CopyFrom(const CdataDefinedWordList& list);
    // Index of the first record with exactly that headword, -1 when none.
    int FindHeadword(std::string_view headword) const;
    void RemoveAll() { m_records.clear(); }
    // Removes the record at the index; nothing outside the list.
    void RemoveAt(int index);

  private:
    std::vector<CdataDefinedWordRecord> m_records;
};
