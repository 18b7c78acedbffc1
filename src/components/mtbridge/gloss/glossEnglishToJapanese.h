// English to Japanese: the sentence is split into words, each reduced to its
// base forms (regular endings and a table of irregular forms) and looked up
// in a reverse index of the dictionary (user dictionaries first), the sense
// whose part of speech fits its place and common words preferred. The main
// verb is found from its place and form; the output reads subject + は, the
// prepositional phrases with their postpositions, object + を, and the verb
// (past and negative forms from its inflection class) last. Articles and
// auxiliaries give forms, not words.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "components/mtbridge/gloss/glossDefinedWords.h"
#include "components/mtbridge/gloss/glossLexicon.h"
#include "components/mtbridge/gloss/glossTranslation.h"

namespace gloss {

// Defined words (when given) take the place of the dictionaries' for their
// headwords, matched word by word regardless of case.
CglossTranslation TranslateEnglish(std::string_view source, const CglossLexicon& lexicon,
                                   const CglossDefinedWords* defined = nullptr);
// The units a headword is matched by: the sentence's tokens in lower case.
std::vector<std::string> EnglishUnitsOf(std::string_view text);

}  // namespace gloss
