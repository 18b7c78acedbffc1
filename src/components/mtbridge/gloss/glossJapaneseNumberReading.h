// A number of a Japanese sentence read with what is said around it: its
// units and counters (14.5度, 3月3日, 午後3時30分, 120万ドル), a sign, a
// currency sign or 約 before it, 第 for an ordinal, an era for a year, and
// 1 with a length of time as a rate (１日に: "per day").
#pragma once

#include <vector>

#include "components/mtbridge/gloss/glossJapaneseClause.h"
#include "components/mtbridge/gloss/glossMecab.h"

namespace gloss {

// The number that starts at morphs[i] added to the clause as one unit of
// English; the morphemes it takes, 0 when none starts there.
size_t ReadJapaneseNumber(const std::vector<CglossMorpheme>& morphs, size_t i,
                          CglossClauseBuilder& out);

}  // namespace gloss
