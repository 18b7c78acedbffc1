// The candidates of one word in the engine's order (the first is the one in
// use).
#pragma once

#include <vector>

#include "components/mtbridge/mtBridgeDataWord.h"

class CmtBridgeDataWordList {
  public:
    int GetCount() const { return static_cast<int>(m_words.size()); }
    bool IsEmpty() const { return m_words.empty(); }
    // Null for an index outside the list.
    const CmtBridgeDataWord* GetAt(int index) const {
        return index >= 0 && index < GetCount() ? &m_words[index] : nullptr;
    }
    void Add(const CmtBridgeDataWord& word) { m_words.push_back(word); }
    void Clear() { m_words.clear(); }

    bool operator==(const CmtBridgeDataWordList&) const = default;

  private:
    std::vector<CmtBridgeDataWord> m_words;
};
