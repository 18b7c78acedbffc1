/*
 * Keeps the defined words in a vector whose order is the list order, so an index from FindHeadword
 * fits GetRecordAt and RemoveAt until an earlier record is removed. Indices outside the list are
 * harmless: look-ups give null and removal does nothing.
 */
#include "client/modules/defword/dataDefinedWordList.h"

// The pointer leads into the vector; adding or removing records can invalidate it.
CdataDefinedWordRecord* CdataDefinedWordList::GetRecordAt(int index) {
    if (index < 0 || index >= GetCount()) {
        return nullptr;
    }
    return &m_records[static_cast<size_t>(index)];
}

const CdataDefinedWordRecord* CdataDefinedWordList::GetRecordAt(int index) const {
    if (index < 0 || index >= GetCount()) {
        return nullptr;
    }
    return &m_records[static_cast<size_t>(index)];
}

void CdataDefinedWordList::AddCopy(const CdataDefinedWordRecord& record) {
    m_records.push_back(record);
}

void CdataDefinedWordList::AppendCopies(const CdataDefinedWordList& list) {
    // Inserting a vector's own range into itself is undefined, since growth invalidates the source
    // iterators. The copy turns [a, b] into [a, b, a, b].
    if (&list == this) {
        std::vector<CdataDefinedWordRecord> copy = m_records;
        m_records.insert(m_records.end(), copy.begin(), copy.end());
        return;
    }
    m_records.insert(m_records.end(), list.m_records.begin(), list.m_records.end());
}

void CdataDefinedWordList::CopyFrom(const CdataDefinedWordList& list) {
    if (&list != this) {
        m_records = list.m_records;
    }
}

int CdataDefinedWordList::FindHeadword(std::string_view headword) const {
    for (size_t i = 0; i < m_records.size(); ++i) {
        if (m_records[i].m_strHeadword == headword) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void CdataDefinedWordList::RemoveAt(int index) {
    if (index >= 0 && index < GetCount()) {
        m_records.erase(m_records.begin() + index);
    }
}
