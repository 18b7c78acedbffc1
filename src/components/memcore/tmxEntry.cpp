/*
 * Keeps a unit's segments in a map by language and guards the link between each text and the code
 * offsets into it.
 */
#include "components/memcore/tmxEntry.h"

namespace memcore {

const char16_t* TmxEntry::text(int language) const {
    auto found = segments_.find(language);
    return found == segments_.end() ? nullptr : found->second.text.c_str();
}

void TmxEntry::set_text(int language, const char16_t* text) {
    if (text == nullptr || *text == 0) {
        segments_.erase(language);
    } else {
        // The old codes go with the old text, because their offsets would point at the wrong
        // units.
        segments_[language] = {text, {}};
    }
}

const vntm::TMCode* TmxEntry::codes(int language, size_t* count) const {
    auto found = segments_.find(language);
    if (found == segments_.end() || found->second.codes.empty()) {
        *count = 0;
        return nullptr;
    }
    *count = found->second.codes.size();
    return found->second.codes.data();
}

void TmxEntry::set_codes(int language, const vntm::TMCode* codes, size_t count) {
    auto found = segments_.find(language);
    if (found == segments_.end()) {
        return;
    }
    TmxSegment& segment = found->second;
    segment.codes.clear();
    size_t end = 0;
    for (size_t k = 0; codes != nullptr && k < count; ++k) {
        const vntm::TMCode& code = codes[k];
        // Runs must ascend and stay apart, since TMVisitRuns subtracts the end of one from the
        // start of the next. Comparing the length with what remains after first avoids a sum that
        // could overflow.
        if (code.length == 0 || code.first < end || code.first > segment.text.size() ||
            code.length > segment.text.size() - code.first) {
            continue;
        }
        segment.codes.push_back(code);
        end = code.first + code.length;
    }
}

}  // namespace memcore
