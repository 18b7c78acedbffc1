// English word forms for the glossing engine: the base forms a word may
// come from (regular endings and a table of irregular verbs and nouns), and
// the past tense of a verb and the plural of a noun for Japanese-to-English
// output.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gloss {

struct CglossLemma {
    std::string base;
    bool past = false;      // went, walked
    bool verbForm = false;  // an ending only verbs take (-ed, -ing) or an irregular verb form
};

// Candidate base forms of a lower-case word, the word itself first.
std::vector<CglossLemma> EnglishLemmas(std::string_view word);
// The past tense of a base verb (or of a multi-word gloss's first word).
std::string EnglishPast(std::string_view verb);
// The present tense of a base verb (or of a multi-word gloss's first
// word) after he, she, it or one thing: "makes", "goes", "carries out",
// "is", "has".
std::string EnglishThirdPerson(std::string_view verb);
// The plural of a noun (or of a multi-word gloss's last word): "cats",
// "boxes", "copies", "children"; a noun that has no plural ("equipment"),
// one that is plural already ("eggs") and a word not in ASCII as they are.
std::string EnglishPlural(std::string_view noun);

}  // namespace gloss
