/*
 * Collects extraction hits into distinct terms ordered by word. Add first looks for a record with
 * the same texts and extends it, and only otherwise inserts a new one at its sorted place.
 */
#include "client/modules/tool/yougo/toolYougoExtractRecord.h"

#include <algorithm>
#include <cstring>

namespace {

// Words compare over the length of the shorter one, byte by byte, so that a
// word sorts next to the longer words it begins.
bool SortsAfter(const std::string& listed, const std::string& word) {
    // The bytes compare as unsigned, so Shift-JIS lead bytes sort after ASCII letters.
    const size_t n = std::min(listed.size(), word.size());
    return std::memcmp(listed.data(), word.data(), n) > 0;
}

bool SamePlace(const CyougoExtractPos& a, const CyougoExtractPos& b) {
    return a.sentence == b.sentence && SameSourcePlace(a.range, b.range);
}

}  // namespace

// dictName and occurrences take no part: a record keeps the dictionary name it was first added
// with.
bool CyougoExtractRecord::SameTerm(const CyougoExtractRecord& other) const {
    return word == other.word && translation == other.translation &&
           partOfSpeech == other.partOfSpeech && dictId == other.dictId &&
           textTranslation == other.textTranslation && mark == other.mark;
}

CyougoExtractRecordList::Added CyougoExtractRecordList::Add(const CyougoExtractRecord& term,
                                                            const CyougoExtractPos& place) {
    for (size_t i = 0; i < records_.size(); ++i) {
        CyougoExtractRecord& record = records_[i];
        if (!record.SameTerm(term)) {
            continue;
        }
        const bool known =
            std::any_of(record.occurrences.begin(), record.occurrences.end(),
                        [&](const CyougoExtractPos& p) { return SamePlace(p, place); });
        if (known) {
            return {};
        }
        record.occurrences.push_back(place);
        return {static_cast<int>(i), false};
    }
    auto at = std::find_if(records_.begin(), records_.end(), [&](const CyougoExtractRecord& r) {
        // Stops at the first greater word, so "car" goes before "cat", while an equal word lands
        // behind those already listed.
        return SortsAfter(r.word, term.word);
    });
    CyougoExtractRecord record = term;
    // Replaces whatever occurrences the caller's term carried.
    record.occurrences = {place};
    // Inserting shifts later indexes and invalidates references obtained from GetAt.
    at = records_.insert(at, std::move(record));
    return {static_cast<int>(at - records_.begin()), true};
}
