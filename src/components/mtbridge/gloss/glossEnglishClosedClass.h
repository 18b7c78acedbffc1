// The closed classes of English: the words of each class, in lower case,
// as the tagger and the English-to-Japanese translator both read them, so
// that the two agree on which word is a be form, an auxiliary or a
// pronoun.
#pragma once

#include <algorithm>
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

// Words that deny their clause: "not", "never" and the contractions
// ("wasn't", "can't"), and "cannot".
constexpr bool IsNegation(std::string_view word) {
    return word == "not" || word == "never" || word == "cannot" || word.ends_with("n't");
}

}  // namespace gloss
