// Where the glossing engine looks words up: the window's user and learning
// dictionaries in the order of its dictionary list (they come first), then
// the system dictionary. Candidates come best first: those whose part of
// speech fits the word's place, common words ("(P)") before the rest.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "components/mtbridge/gloss/glossDictionary.h"
#include "components/mtbridge/gloss/glossUserDict.h"

namespace gloss {

constexpr int kSystemDictId = 1;

// A word as typed or selected, without the blanks around it.
std::string TrimmedWord(std::string_view word);
// The key the lexicon looks an English word up by: trimmed, lower case and
// without the "to " dictionaries write before a verb.
std::string EnglishKeyOf(std::string_view word);

struct CglossCandidate {
    std::string text;  // Shift-JIS
    int dictId = 0;
    std::uint16_t pos = 0;
    VerbClass verbClass = kVerbNone;
};

struct CglossUserDictRef {
    const CglossUserDict* dict = nullptr;
    int dictId = 0;
};

class CglossLexicon {
  public:
    explicit CglossLexicon(const CglossDictionary& system) : m_system(system) {}

    void SetUserDicts(std::vector<CglossUserDictRef> dicts) { m_user = std::move(dicts); }

    // Equivalents of a Japanese word (its base form), at most `most`;
    // entries with the word's reading (when known) come first.
    std::vector<CglossCandidate> EnglishFor(std::string_view word, std::uint16_t wantPos,
                                            size_t most, std::string_view reading = {}) const;
    // The equivalent a user or learning dictionary gives the text as its
    // headword, the first in the list's order; none when no such dictionary
    // has it.
    std::optional<CglossCandidate> UserEntryFor(std::string_view word) const;
    // Equivalents of an English key (lower case base form), at most `most`.
    std::vector<CglossCandidate> JapaneseFor(std::string_view key, std::uint16_t wantPos,
                                             size_t most) const;
    // The parts of speech the system dictionary knows for a word of the
    // direction (japanese: a Japanese word; else an English key).
    std::uint16_t PosOf(std::string_view word, bool japanese) const;

  private:
    void addUser(std::string_view word, std::vector<CglossCandidate>& out, size_t most) const;

    const CglossDictionary& m_system;
    std::vector<CglossUserDictRef> m_user;
};

}  // namespace gloss
