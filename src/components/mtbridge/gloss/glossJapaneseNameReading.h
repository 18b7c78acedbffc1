// Names of a Japanese sentence: a name before a title (スミス教授,
// ジョン・スミス氏, 田中さん) reads "Prof. Smith", "Mr. John Smith",
// "Tanaka", the title before the name in English or gone when English has
// none; a katakana name the dictionaries lack reads as its English
// spelling without a title too.
#pragma once

#include <vector>

#include "components/mtbridge/gloss/glossJapaneseClause.h"
#include "components/mtbridge/gloss/glossLexicon.h"
#include "components/mtbridge/gloss/glossMecab.h"

namespace gloss {

// The name that starts at morphs[i] added to the clause as one unit of
// English; the morphemes it takes, 0 when no name starts there.
size_t ReadJapaneseName(const std::vector<CglossMorpheme>& morphs, size_t i,
                        const CglossLexicon& lexicon, CglossClauseBuilder& out);

}  // namespace gloss
