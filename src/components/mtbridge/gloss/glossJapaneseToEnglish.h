// Japanese to English: MeCab splits the sentence into words with their base
// forms; each content word is looked up (user dictionaries first) and
// glossed; particles and auxiliaries are not translated word for word but
// give the roles and forms of the words around them. Each clause comes out
// as subject, verb, object and the rest (は/が mark the subject, を the
// object, the verb ends the clause; past, negation and wishes come from the
// auxiliaries); "A の B" comes out as "B of A".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "components/mtbridge/gloss/glossDefinedWords.h"
#include "components/mtbridge/gloss/glossLexicon.h"
#include "components/mtbridge/gloss/glossMecab.h"
#include "components/mtbridge/gloss/glossTranslation.h"

namespace gloss {

// Defined words (when given) take the place of the dictionaries' for their
// headwords, matched on MeCab's words.
CglossTranslation TranslateJapanese(std::string_view source, const CglossMecab& mecab,
                                    const CglossLexicon& lexicon,
                                    const CglossDefinedWords* defined = nullptr);
// The units a headword is matched by: the surfaces of MeCab's words.
std::vector<std::string> JapaneseUnitsOf(std::string_view text, const CglossMecab& mecab);

}  // namespace gloss
