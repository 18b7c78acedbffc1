/*
 * Finds synonyms by translating a word into the other language and each result back again. The
 * order of the two translations is kept, so words from the first equivalent come first. English
 * words are compared and returned in their key form, Japanese ones as the lexicon gives them.
 */
#include "components/synodlg/thesSynonyms.h"

#include <algorithm>

#include "components/mtbridge/gloss/glossLexicon.h"
#include "platform/sjisChar.h"

namespace {

// Equivalents asked of each word on the way there and back.
constexpr size_t kFanOut = 8;

// One lead byte anywhere is enough, so a word mixing Latin letters and kanji counts as Japanese.
bool IsJapanese(std::string_view word) {
    return std::any_of(word.begin(), word.end(),
                       [](char c) { return plat::IsSjisLeadByte(static_cast<unsigned char>(c)); });
}

}  // namespace

std::vector<std::string> ThesSynonyms(const gloss::CglossDictionary& dictionary,
                                      std::string_view word, size_t most) {
    const std::string self = gloss::TrimmedWord(word);
    std::vector<std::string> out;
    if (self.empty() || most == 0) {
        return out;
    }
    const gloss::CglossLexicon lexicon(dictionary);
    const bool japanese = IsJapanese(self);
    const std::string selfKey = japanese ? self : gloss::EnglishKeyOf(self);
    const auto there =
        japanese ? lexicon.EnglishFor(self, 0, kFanOut) : lexicon.JapaneseFor(selfKey, 0, kFanOut);
    for (const gloss::CglossCandidate& pivot : there) {
        const auto back = japanese
                              ? lexicon.JapaneseFor(gloss::EnglishKeyOf(pivot.text), 0, kFanOut)
                              : lexicon.EnglishFor(pivot.text, 0, kFanOut);
        for (const gloss::CglossCandidate& candidate : back) {
            const std::string text =
                japanese ? candidate.text : gloss::EnglishKeyOf(candidate.text);
            // The way back usually meets the word itself, and two pivots may share a translation.
            // The linear search stays cheap: at most 8 pivots with 8 words each, 64 in all.
            if (text.empty() || text == selfKey ||
                std::find(out.begin(), out.end(), text) != out.end()) {
                continue;
            }
            out.push_back(text);
            if (out.size() == most) {
                return out;
            }
        }
    }
    return out;
}
