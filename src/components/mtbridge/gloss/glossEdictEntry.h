// One line of the EDICT dictionary (already in Shift-JIS): headwords,
// readings, glosses with the parts of speech that apply to them, and whether
// the entry is a common word (its "(P)" mark).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "components/mtbridge/gloss/glossPos.h"

namespace gloss {

struct CglossSense {
    std::string text;  // one gloss, its tags removed
    std::uint16_t pos = 0;
    // The sense carries a register or field note ("(male)", "(hon)",
    // "(arch)", "(comp)", ...): a correct but unusual equivalent.
    bool marked = false;
    // "(uk)": the word is usually written in kana, its reading.
    bool usuallyKana = false;
    // The register and field notes of its numbered sense as written ("male",
    // "comp"): they hold from the sense's number on, also for a gloss that
    // opens with a note of its own ("(a) re-entrant"), which marked does not.
    std::vector<std::string> notes{};
};

struct CglossEdictEntry {
    std::vector<std::string> headwords;
    std::vector<std::string> readings;
    std::vector<CglossSense> glosses;
    bool common = false;
    // The headword is an old, irregular or borrowed spelling ("(oK)",
    // "(iK)", "(ateji)", ...).
    bool oddSpelling = false;
    VerbClass verbClass = kVerbNone;
};

// The parts of speech and verb class of one part-of-speech tag ("n", "vs",
// "adj-na", "v5r", ...); false for a name that is no such tag.
bool ReadEdictTag(std::string_view name, std::uint16_t* pos, VerbClass* verb);

// Parses "HEAD [READING] /(pos) gloss/gloss/.../"; nothing for a line that
// is not an entry (the file's own header line, a blank line).
std::optional<CglossEdictEntry> ParseEdictLine(std::string_view line);

// A gloss as output: notes in parentheses and a leading "to " removed.
std::string CleanGloss(std::string_view gloss);

// A gloss that describes the word instead of translating it ("counter
// for small animals", "indicates emphasis", "honorific prefix"): never a
// word of a translation.
bool IsDescriptiveGloss(std::string_view gloss);

// The English key a gloss is found by: lower case, without a leading "to ",
// "a ", "an " or "the ", without parenthesised notes; empty when the gloss
// is too long to be one word's equivalent.
std::string EnglishKeyOfGloss(std::string_view gloss);

}  // namespace gloss
