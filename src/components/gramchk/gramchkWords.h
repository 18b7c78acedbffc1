// The words the checks of a word's form and of words confused with one
// another share: a sentence cut into tokens, the classes of function
// words they look at, and the number of a noun as the dictionary tells it.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "components/gramchk/gramchkWordForms.h"

class CgcSpeller;

namespace gramchk {

using Words = std::initializer_list<std::string_view>;

bool IsOneOf(Words list, std::string_view word);

struct Token {
    int start = 0;
    int length = 0;
    std::string text;   // as written
    std::string lower;  // ASCII lower case; empty for punctuation
};

// Words of ASCII letters and apostrophes, and each other visible character
// alone; a token that is not ASCII ends the words the checks look at.
std::vector<Token> Tokens(const std::u16string& s);

inline const Words kNumbers = {"two",   "three", "four",   "five",    "six",     "seven",  "eight",
                               "nine",  "ten",   "eleven", "twelve",  "fifteen", "twenty", "thirty",
                               "forty", "fifty", "sixty",  "seventy", "eighty",  "ninety"};

// Words that follow a number without being its noun, and nouns whose
// plural is the singular ("two sheep").
inline const Words kNotCounted = {
    "more",  "less",     "fewer",   "other",    "others",   "each",    "of",        "or",
    "and",   "to",       "in",      "on",       "at",       "for",     "by",        "from",
    "with",  "times",    "hundred", "thousand", "million",  "billion", "dozen",     "percent",
    "per",   "sheep",    "deer",    "fish",     "aircraft", "series",  "species",   "salmon",
    "trout", "cattle",   "people",  "staff",    "crew",     "police",  "offspring", "such",
    "few",   "many",     "same",    "ago",      "later",    "before",  "after",     "away",
    "apart", "together", "again",   "o'clock",  "is",       "are",     "was",       "were",
    "has",   "have",     "had",     "will",     "would",    "can",     "could",     "may",
    "might", "must",     "should",  "the",      "a",        "an",      "that",      "this",
    "which", "who",      "whom",    "whose",    "what",     "where",   "when",      "if",
    "but",   "so",       "than",    "then",     "too",      "very",    "also",      "only",
    "up",    "down",     "out",     "off",      "over",     "under",   "about",     "into",
    "yen",   "yuan",     "baht"};

// Function words that a verb's -s form test must not touch ("does this").
inline const Words kFunctionWords = {
    "this",   "his",     "its",       "is",         "was",   "has",    "us",      "yes",
    "as",     "always",  "sometimes", "perhaps",    "less",  "unless", "thus",    "whereas",
    "across", "towards", "besides",   "afterwards", "not",   "it",     "he",      "she",
    "they",   "we",      "you",       "i",          "the",   "a",      "an",      "so",
    "that",   "in",      "on",        "at",         "to",    "of",     "for",     "by",
    "with",   "from",    "and",       "or",         "but",   "if",     "also",    "still",
    "really", "just",    "even",      "ever",       "never", "often",  "usually", "used"};

// Words after which a new subject may start.
inline const Words kClauseOpeners = {"and",    "but",   "because", "when",   "while", "although",
                                     "though", "since", "if",      "that",   "so",    "whereas",
                                     "unless", "until", "once",    "before", "after"};

// Prepositions that start a phrase inside a subject.
inline const Words kPrepositions = {"of",      "in",     "on",     "at",     "with",    "from",
                                    "for",     "near",   "behind", "under",  "inside",  "outside",
                                    "between", "among",  "around", "beside", "without", "about",
                                    "over",    "across", "along",  "above",  "below",   "beyond"};

inline const Words kModals = {"can",   "could",    "will",      "would",   "shall",  "should",
                              "may",   "might",    "must",      "cannot",  "can't",  "couldn't",
                              "won't", "wouldn't", "shouldn't", "mustn't", "mayn't", "shan't"};

// Adverbs that may stand between a subject or a modal and its verb.
inline const Words kMidAdverbs = {"always", "never", "often",  "usually",   "also", "still",
                                  "just",   "only",  "really", "sometimes", "even", "rarely"};

// Words that start the object after a verb.
inline const Words kObjectStarts = {"the",  "a",   "an",    "my",   "your",  "his",   "her",
                                    "its",  "our", "their", "this", "these", "those", "it",
                                    "them", "him", "me",    "us",   "every", "all",   "some"};

enum class Number { kUnknown, kSingular, kPlural };

// Nouns that are plural though they do not end in -s.
inline const Words kPluralNouns = {"children", "people", "men",  "women", "police", "cattle",
                                   "feet",     "teeth",  "mice", "geese", "oxen"};

// The number of a noun as far as its form tells: a plural the dictionary
// knows as the plural of a singular it knows, or a singular with a plural.
Number NumberOf(const std::string& noun, const CgcSpeller& speller);

// Whether the dictionary knows the word.
bool Known(const CgcSpeller& speller, const std::string& word);
// The plural of a noun, when the dictionary knows it.
std::string PluralOf(const std::string& noun, const CgcSpeller& speller);
bool IsClauseEnd(const Token& token);
bool StartsUpper(const std::string& text);

// A finding over tokens from..to, both included, that the correction replaces.
struct DgcTokenHit {
    int type = 0;
    size_t from = 0;
    size_t to = 0;
    std::string correction;
};
// Adds the finding unless one over the same words is there already: two
// checks that find the same words make one finding, the first.
void AddHit(const std::u16string& sentence, const std::vector<Token>& tokens, DgcTokenHit hit,
            std::vector<DgcWordFormHit>& hits);

}  // namespace gramchk
