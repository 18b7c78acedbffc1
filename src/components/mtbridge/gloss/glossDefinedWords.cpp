/*
 * Keeps a list of defined words, reads their part-of-speech tags and finds the longest one at a
 * place in a sentence. Define holds at most one word for each sequence of units, so LongestAt
 * never has to choose between two matches of equal length.
 */
#include "components/mtbridge/gloss/glossDefinedWords.h"

#include <algorithm>

#include "components/mtbridge/gloss/glossEdictEntry.h"

namespace gloss {

// The bits of all tags are combined, while the last tag with a verb class decides the class. After
// a false result the outputs may hold the tags read before the unknown one.
bool ReadDefinedWordValue(std::string_view value, std::uint16_t* pos, VerbClass* verb) {
    *pos = 0;
    *verb = kVerbNone;
    size_t start = 0;
    while (start < value.size()) {
        size_t end = value.find_first_of("\t,", start);
        if (end == std::string_view::npos) {
            end = value.size();
        }
        std::string_view name = value.substr(start, end - start);
        while (!name.empty() && name.front() == ' ') {
            name.remove_prefix(1);
        }
        while (!name.empty() && name.back() == ' ') {
            name.remove_suffix(1);
        }
        start = end + 1;
        // Empty names, as between two separators in a row, are skipped and are no error.
        if (name.empty()) {
            continue;
        }
        std::uint16_t tagPos = 0;
        VerbClass tagVerb = kVerbNone;
        if (!ReadEdictTag(name, &tagPos, &tagVerb)) {
            return false;
        }
        *pos |= tagPos;
        if (tagVerb != kVerbNone) {
            *verb = tagVerb;
        }
    }
    return true;
}

bool HasLineBreakOrNul(std::string_view field) {
    // The explicit length 3 keeps the NUL in the set; a plain C string would end before it.
    return field.find_first_of(std::string_view("\n\r\0", 3)) != std::string_view::npos;
}

void CglossDefinedWords::Define(CglossDefinedWord word) {
    for (CglossDefinedWord& w : m_words) {
        if (w.units == word.units) {
            w = std::move(word);
            return;
        }
    }
    m_words.push_back(std::move(word));
}

// The pointer leads into the list, so it holds only until the next Define or Clear.
const CglossDefinedWord* CglossDefinedWords::LongestAt(std::span<const std::string> units,
                                                       size_t at) const {
    const CglossDefinedWord* best = nullptr;
    for (const CglossDefinedWord& w : m_words) {
        // The length test comes first, so the comparison never reads past the sentence's units.
        if (at + w.units.size() <= units.size() &&
            (best == nullptr || w.units.size() > best->units.size()) &&
            std::equal(w.units.begin(), w.units.end(), units.begin() + static_cast<long>(at))) {
            best = &w;
        }
    }
    return best;
}

}  // namespace gloss
