// Real words written for another real word, which no speller finds, each
// decided by the words around it as a proofreader decides it: a noun where
// its verb stands ("I would advice you"), a word for one that sounds alike
// ("Who's bag", "in principal") or is spelt nearly alike ("has lead"), a
// pronoun in the wrong case after a preposition or in a joined subject
// ("between you and I", "Me and him went"), a verb of lying or rising with
// an object or one of laying or raising without ("lay down for a while"),
// a word of amount with a counted noun and one of number with a mass noun
// ("amount of people", "many information"), and an apostrophe in a plural
// ("The apple's are ripe"). Only the places a word cannot stand in are
// found: a right use of any of the words is left alone.
#pragma once

#include <string>
#include <vector>

#include "components/gramchk/gramchkWordForms.h"

class CgcSpeller;

inline constexpr int kGcTypeConfusedWord = 29;
inline constexpr int kGcTypePronounCase = 30;
inline constexpr int kGcTypeLieAndLay = 31;
inline constexpr int kGcTypeCountedNoun = 32;
inline constexpr int kGcTypePluralApostrophe = 33;

std::vector<DgcWordFormHit> FindConfusedWords(const std::u16string& sentence,
                                              const CgcSpeller& speller);
