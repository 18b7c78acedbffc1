// The English of a clause read from Japanese, its units glossed already:
// subject, verb, object and the rest, in that order; "A の B" as "B of A"
// or "my B"; past, negation, wishes and the passive on the verb; a count
// of things before the noun it counts, the noun in the plural.
#pragma once

#include "components/mtbridge/gloss/glossJapaneseClause.h"
#include "components/mtbridge/gloss/glossTranslation.h"

namespace gloss {

void WriteEnglishClause(const CglossClause& clause, CglossTextBuilder& text);

}  // namespace gloss
