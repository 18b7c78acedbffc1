// Parts of speech of the words of an English sentence, as the analysis
// window shows them: closed classes (articles, pronouns, prepositions,
// conjunctions, modals, common adverbs) from tables, open-class words from
// the dictionary's senses narrowed by their place in the sentence.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace gloss {

class CglossLexicon;

// units: the sentence's tokens in lower case (punctuation as itself,
// numbers as digits). One analysis code per token, 0 for punctuation.
std::vector<std::int16_t> TagEnglish(const std::vector<std::string>& units,
                                     const CglossLexicon& lexicon);

}  // namespace gloss
