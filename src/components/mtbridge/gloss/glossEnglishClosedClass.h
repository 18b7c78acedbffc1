// The closed classes of English: the words of each class, in lower case,
// as the tagger and the English-to-Japanese translator both read them, so
// that the two agree on which word is a be form, an auxiliary or a
// pronoun; and the Japanese the translator says for the function words it
// renders, which the build holds to those classes.
#pragma once

#include <algorithm>
#include <iterator>
#include <span>
#include <string_view>

namespace gloss {

constexpr bool IsOneOf(std::span<const std::string_view> words, std::string_view word) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

inline constexpr std::string_view kClosedDeterminers[] = {
    "a",       "an",   "the",  "my",  "your",    "his",    "its",     "our", "their",
    "every",   "each", "some", "any", "another", "either", "neither", "all", "both",
    "several", "many", "much", "few", "such",    "whose",  "no"};
// Determiners before a noun, pronouns elsewhere ("this book", "like this").
inline constexpr std::string_view kClosedDeterminerOrPronoun[] = {"this", "that",  "these", "those",
                                                                  "her",  "which", "what"};
inline constexpr std::string_view kClosedSubjects[] = {"i",  "you", "he",   "she",
                                                       "it", "we",  "they", "who"};
inline constexpr std::string_view kClosedPronouns[] = {
    "i",       "me",       "you",       "he",         "him",       "she",      "it",
    "we",      "us",       "they",      "them",       "myself",    "yourself", "himself",
    "herself", "itself",   "ourselves", "themselves", "mine",      "yours",    "hers",
    "ours",    "theirs",   "who",       "whom",       "someone",   "somebody", "anyone",
    "anybody", "everyone", "everybody", "nobody",     "something", "anything", "everything",
    "nothing", "none"};
inline constexpr std::string_view kClosedPrepositions[] = {
    "of",      "in",      "on",         "at",      "to",     "from",    "with",
    "by",      "for",     "about",      "into",    "onto",   "under",   "over",
    "through", "between", "among",      "against", "across", "along",   "around",
    "behind",  "beside",  "beyond",     "near",    "upon",   "within",  "without",
    "toward",  "towards", "during",     "per",     "via",    "despite", "except",
    "inside",  "outside", "throughout", "above",   "below",  "like"};
// Prepositions, or conjunctions when a subject follows ("after they left").
inline constexpr std::string_view kClosedPrepositionOrConjunction[] = {"after", "before", "since",
                                                                       "until", "till"};
inline constexpr std::string_view kClosedConjunctions[] = {
    "and",    "or",      "but",     "nor",   "if",   "because", "although", "though",
    "unless", "whereas", "whether", "while", "than", "as",      "that"};
inline constexpr std::string_view kClosedModals[] = {
    "will",  "would", "can",   "could",  "shall",    "should",   "may",       "might",  "must",
    "ought", "won't", "can't", "cannot", "wouldn't", "couldn't", "shouldn't", "mustn't"};
inline constexpr std::string_view kClosedBe[] = {"am",    "is",     "are",    "was",
                                                 "were",  "be",     "been",   "being",
                                                 "isn't", "aren't", "wasn't", "weren't"};
inline constexpr std::string_view kClosedDoHave[] = {
    "do",  "does", "did",    "don't",   "doesn't", "didn't", "have",
    "has", "had",  "having", "haven't", "hasn't",  "hadn't"};
inline constexpr std::string_view kClosedAdverbs[] = {
    "not",      "never",    "always",    "often",  "sometimes", "usually", "also",    "very",
    "too",      "quite",    "rather",    "just",   "only",      "even",    "still",   "already",
    "almost",   "perhaps",  "maybe",     "soon",   "now",       "then",    "here",    "there",
    "today",    "tomorrow", "yesterday", "again",  "ever",      "really",  "however", "therefore",
    "thus",     "instead",  "away",      "back",   "yet",       "ago",     "once",    "twice",
    "else",     "together", "how",       "why",    "when",      "where",   "so",      "please",
    "up",       "down",     "out",       "off",    "n't",       "more",    "most",    "less",
    "least",    "well",     "later",     "enough", "abroad",    "indeed",  "forward", "anyway",
    "otherwise"};
// Adverbs that make the next word an adjective or adverb ("too high").
inline constexpr std::string_view kClosedDegree[] = {
    "too",  "very",  "so",  "quite",  "rather",    "more",   "most",
    "less", "least", "how", "really", "extremely", "fairly", "pretty"};
inline constexpr std::string_view kClosedInterjections[] = {
    "oh", "ah", "yes", "hello", "hi", "wow", "hey", "thanks", "ok", "okay", "alas", "oops"};
// Adjectives that the dictionary also lists as nouns ("the first page"),
// and adverbs when they open a sentence before a comma ("First, read").
inline constexpr std::string_view kClosedOrdinals[] = {
    "first", "second", "third", "fourth", "fifth", "other", "same", "own", "main", "whole"};
inline constexpr std::string_view kClosedCardinals[] = {
    "one",  "two", "three", "four", "five",  "six",     "seven",   "eight",
    "nine", "ten", "both",  "half", "dozen", "hundred", "thousand"};
// Particles that may follow an order's verb ("Turn off the power").
inline constexpr std::string_view kClosedParticles[] = {"off", "on", "up",   "down",
                                                        "out", "in", "back", "away"};
// Verbs after which an adjective describes the subject ("it seems high").
inline constexpr std::string_view kClosedLinking[] = {"become", "seem", "look",   "feel",
                                                      "get",    "stay", "remain", "appear",
                                                      "sound",  "keep", "turn",   "grow"};

// Pronouns in the object's place, which an order's verb takes ("Open it").
inline constexpr std::string_view kClosedObjectPronouns[] = {"it", "them", "me",
                                                             "us", "him",  "her"};

// The Japanese the English-to-Japanese translator says for the function
// words of a class; an empty Japanese drops the word. Every word stands in
// its class's lists above, so the translator and the tagger read one list.
struct CClosedJapanese {
    std::string_view english;
    std::string_view japanese;
};
inline constexpr CClosedJapanese kJapaneseArticles[] = {{"a", ""}, {"an", ""}, {"the", ""}};
inline constexpr CClosedJapanese kJapanesePronouns[] = {
    {"i", "私"},         {"me", "私"},        {"you", "あなた"},   {"he", "彼"},
    {"him", "彼"},       {"she", "彼女"},     {"it", "それ"},      {"we", "私たち"},
    {"us", "私たち"},    {"they", "彼ら"},    {"them", "彼ら"},    {"this", "これ"},
    {"that", "それ"},    {"these", "これら"}, {"those", "それら"}, {"nobody", "誰も"},
    {"nothing", "何も"}, {"none", "いずれも"}};
inline constexpr CClosedJapanese kJapaneseDeterminers[] = {
    {"my", "私の"},          {"your", "あなたの"},
    {"his", "彼の"},         {"her", "彼女の"},
    {"its", "その"},         {"our", "私たちの"},
    {"their", "彼らの"},     {"this", "この"},
    {"that", "その"},        {"these", "これらの"},
    {"those", "それらの"},   {"no", ""},
    {"neither", "いずれの"}, {"any", ""}};
inline constexpr CClosedJapanese kJapanesePrepositions[] = {
    {"in", "で"},          {"on", "に"},         {"at", "で"},          {"to", "に"},
    {"from", "から"},      {"with", "と"},       {"by", "によって"},    {"for", "のために"},
    {"about", "について"}, {"into", "に"},       {"under", "の下に"},   {"after", "の後に"},
    {"before", "の前に"},  {"during", "の間に"}, {"without", "なしで"}, {"of", "の"}};
inline constexpr CClosedJapanese kJapaneseConjunctions[] = {
    {"and", "と"}, {"or", "または"}, {"but", "しかし"}, {"nor", "も"}};

constexpr std::string_view EnglishOf(std::string_view word) {
    return word;
}
constexpr std::string_view EnglishOf(const CClosedJapanese& word) {
    return word.english;
}
// True when each of words stands in one of the two classes.
constexpr bool AllInClasses(const auto& words, std::span<const std::string_view> one,
                            std::span<const std::string_view> other) {
    return std::all_of(std::begin(words), std::end(words), [&](const auto& word) {
        return IsOneOf(one, EnglishOf(word)) || IsOneOf(other, EnglishOf(word));
    });
}
static_assert(AllInClasses(kClosedObjectPronouns, kClosedPronouns, kClosedDeterminerOrPronoun));
static_assert(AllInClasses(kJapaneseArticles, kClosedDeterminers, {}));
static_assert(AllInClasses(kJapanesePronouns, kClosedPronouns, kClosedDeterminerOrPronoun));
static_assert(AllInClasses(kJapaneseDeterminers, kClosedDeterminers, kClosedDeterminerOrPronoun));
static_assert(AllInClasses(kJapanesePrepositions, kClosedPrepositions,
                           kClosedPrepositionOrConjunction));
static_assert(AllInClasses(kJapaneseConjunctions, kClosedConjunctions, {}));

// Words that deny their clause: "not", "never" and the contractions
// ("wasn't", "can't"), and "cannot".
constexpr bool IsNegation(std::string_view word) {
    return word == "not" || word == "never" || word == "cannot" || word.ends_with("n't");
}

// Words that deny the clause from its subject or object ("No fee is
// charged", "Neither party shall", "Nobody came", "neither A nor B").
constexpr bool IsNegativeWord(std::string_view word) {
    return word == "no" || word == "neither" || word == "nor" || word == "nobody" ||
           word == "nothing" || word == "none";
}

}  // namespace gloss
