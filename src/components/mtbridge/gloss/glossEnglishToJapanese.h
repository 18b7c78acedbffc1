// English to Japanese: the sentence is split into words, each reduced to its
// base forms (regular endings and a table of irregular forms) and looked up
// in a reverse index of the dictionary (user dictionaries first), the sense
// whose part of speech fits its place and common words preferred. The main
// verb is found from its place and form; the output reads subject + は, the
// prepositional phrases with their postpositions, object + を, and the verb
// (past and negative forms from its inflection class) last. Articles and
// auxiliaries give forms, not words.
#pragma once

#include <string_view>

#include "components/mtbridge/gloss/glossLexicon.h"
#include "components/mtbridge/gloss/glossTranslation.h"

namespace gloss {

CglossTranslation TranslateEnglish(std::string_view source, const CglossLexicon& lexicon);

}  // namespace gloss
