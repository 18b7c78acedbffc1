// The English sense a unit of a Japanese clause takes: the dictionary's
// first sense of the part of speech its place asks for, the sense its
// construction calls for, a verb for a noun that takes する (確認する:
// "check"), an adjective for what something is made (空にする: "empty");
// never a sense that only describes the word.
#pragma once

#include "components/mtbridge/gloss/glossJapaneseClause.h"
#include "components/mtbridge/gloss/glossLexicon.h"
#include "components/mtbridge/gloss/glossTranslation.h"

namespace gloss {

// Sets the unit's English and its link's dictionary and part of speech;
// a number, name or defined word keeps the English it has.
void GlossUnit(CglossClauseUnit& unit, const CglossLexicon& lexicon, CglossTranslation& result);

}  // namespace gloss
