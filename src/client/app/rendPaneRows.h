// What the equivalents pane lists on its tabs besides the equivalents: the
// terminology hits of a sentence (request 33's guesses with their
// dictionary texts) and a looked-up word's equivalents in the other language
// from the glossing engine's system dictionary.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "components/mtbridge/gloss/glossMecab.h"
#include "components/mtbridge/mtBridgeEquiv.h"

class CmtBridgeParam;
namespace gloss {
class CglossDictionary;
}  // namespace gloss

// One terminology hit (texts Shift-JIS): the source word, its part of
// speech, the dictionary's term, where both stand in the sentence, and the
// two-character id of the dictionary.
struct DrendTermRow {
    std::string word;
    std::string pos;
    std::string term;
    EG_TRAN_EQUIV_T place;
    std::string dictId;
};

// The hits of a guess (request 33) in its order; a hit whose text is
// missing or not of three fields keeps empty texts.
std::vector<DrendTermRow> RendTermRows(const CmtBridgeParam& guess);

struct DrendLookupRow {
    // Shift-JIS.
    std::string equivalent;
    std::string pos;
    // The form of the word the equivalent was found under: the word itself
    // or one of its base forms.
    std::string headword;
};

// A form a looked-up word is found under (Shift-JIS), and the parts of
// speech an equivalent found under it must have to be shown (0: any).
struct DrendLookUpForm {
    std::string text;
    std::uint16_t pos = 0;
};

// The forms a looked-up word is found under, the word itself first:
// English "lights" also as the noun or verb "light", "watched" as the verb
// "watch"; Japanese "読んだ" also as "読む" (with MeCab; without it the word
// alone).
std::vector<DrendLookUpForm> RendLookUpForms(int direction, std::string_view word,
                                             const gloss::CglossMecab* mecab);

// direction 0: word is English (any case, "to " before a verb allowed); 1:
// word is Japanese. The word's own equivalents first, then those of its
// base forms; at most `most` rows, each equivalent once.
std::vector<DrendLookupRow> RendLookUpWord(const gloss::CglossDictionary& dictionary, int direction,
                                           std::string_view word, size_t most,
                                           const gloss::CglossMecab* mecab = nullptr);

// The look-up tab's title: the word, and the base forms its equivalents
// were found under ("lights → light").
std::string RendLookUpTitle(int direction, std::string_view word,
                            const std::vector<DrendLookupRow>& rows);

// A word MeCab found in a sentence and the byte it starts at.
struct DrendJapaneseWord {
    size_t start = 0;
    gloss::CglossMorpheme morpheme;
};

// The word MeCab finds holding byte `at` of a Japanese sentence (Shift-JIS);
// nothing when no word of the sentence holds that byte.
std::optional<DrendJapaneseWord> RendJapaneseWordSpan(const gloss::CglossMecab& mecab,
                                                      std::string_view sentence, size_t at);

// The Japanese word MeCab finds at byte `at` of a sentence (Shift-JIS): the
// whole word a run of like characters falls in, so that the okurigana run
// "しかった" of "美しかった" is looked up as "美しかっ". Empty when no word
// of the sentence holds that byte.
std::string RendJapaneseWordAt(const gloss::CglossMecab& mecab, std::string_view sentence,
                               size_t at);
