// The defined words of one connection: a document's own translations, which
// take the place of the dictionaries' for their headwords. A headword is
// matched as the sequence of units the sentence is split into (English
// words in lower case, or the words MeCab gives), the longest first.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "components/mtbridge/gloss/glossPos.h"

namespace gloss {

// The dictionary id that word links of defined words carry.
constexpr int kDefinedWordDictId = 1260;

struct CglossDefinedWord {
    std::string headword;     // Shift-JIS, as defined
    std::string translation;  // Shift-JIS
    std::uint16_t pos = 0;    // from the engine value; 0: the word's place decides
    VerbClass verbClass = kVerbNone;
    std::vector<std::string> units;  // the headword split as sentences are
};

// The parts of speech of an engine value: part-of-speech tags separated by
// TAB or ","; an empty value gives none. False when a tag is unknown.
bool ReadDefinedWordValue(std::string_view value, std::uint16_t* pos, VerbClass* verb);

// True when a field of a definition holds a line break or NUL, which the
// document's defined-word block cannot store.
bool HasLineBreakOrNul(std::string_view field);

class CglossDefinedWords {
  public:
    // Adds a word; one with the same units is replaced.
    void Define(CglossDefinedWord word);
    void Clear() { m_words.clear(); }
    bool IsEmpty() const { return m_words.empty(); }

    // The longest word whose units are units[at], units[at + 1], ...; null
    // when none starts there.
    const CglossDefinedWord* LongestAt(std::span<const std::string> units, size_t at) const;

  private:
    std::vector<CglossDefinedWord> m_words;
};

}  // namespace gloss
