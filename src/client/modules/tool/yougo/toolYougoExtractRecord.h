// The distinct terms an extraction found: one record per word, dictionary
// translation, part of speech, dictionary, translation in the text and
// match mark, with every place it occurs, kept sorted by word.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "components/mtbridge/mtBridgeEquiv.h"

struct CyougoExtractPos {
    std::int32_t sentence = 0;
    EG_TRAN_EQUIV_T range;  // source ranges, then the translation range
};

struct CyougoExtractRecord {
    std::string word;
    std::string translation;
    std::string partOfSpeech;
    std::string dictId;  // two characters
    std::string textTranslation;
    std::string mark;  // "○", "×" or "--" (Shift-JIS)
    // Shown in the dictionary column: the name of the terminology dictionary
    // the search named, empty for any other.
    std::string dictName;
    std::vector<CyougoExtractPos> occurrences;

    bool SameTerm(const CyougoExtractRecord& other) const;
};

class CyougoExtractRecordList {
  public:
    struct Added {
        int index = -1;  // -1: nothing added (the place was known)
        bool newRecord = false;
    };

    // Adds one occurrence of the term: to the record with the same six
    // texts when there is one (nothing when it already holds the same
    // sentence and source ranges), otherwise as a new record placed by word.
    Added Add(const CyougoExtractRecord& term, const CyougoExtractPos& place);

    int GetCount() const { return static_cast<int>(records_.size()); }
    bool IsEmpty() const { return records_.empty(); }
    const CyougoExtractRecord& GetAt(int index) const { return records_[index]; }
    const std::vector<CyougoExtractRecord>& Records() const { return records_; }
    void Clear() { records_.clear(); }

  private:
    std::vector<CyougoExtractRecord> records_;
};
