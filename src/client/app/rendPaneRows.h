// What the equivalents pane lists on its tabs besides the equivalents: the
// terminology hits of a sentence (request 33's guesses with their
// dictionary texts) and a looked-up word's equivalents in the other language
// from the glossing engine's system dictionary.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "components/mtbridge/mtBridgeEquiv.h"

class CmtBridgeParam;
namespace gloss {
class CglossDictionary;
}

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
};

// direction 0: word is English (any case, "to " before a verb allowed); 1:
// word is Japanese. At most `most` rows, each equivalent once.
std::vector<DrendLookupRow> RendLookUpWord(const gloss::CglossDictionary& dictionary, int direction,
                                           std::string_view word, size_t most);
