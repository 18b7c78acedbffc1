// The technical dictionaries that ship with the program, made from the
// glossing engine's dictionary (EDICT) by its field tags: each subject
// collects the senses tagged with it. The build turns them into one
// dictionary per subject and direction and into the auto-selection indexes.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct DtdicSubject {
    const char* tag;       // EDICT's field tag, without its parentheses
    const char* baseName;  // the dictionary's file name without extension
    const char* nameUtf8;  // the name the dictionary lists show
};

std::span<const DtdicSubject> TdicSubjects();

// One tagged sense: the entry's headword, one of its glosses as shown
// (notes and a leading "to " removed) and the subject's index in
// TdicSubjects(). Texts are Shift-JIS.
struct DtdicSubjectTerm {
    std::string japanese;
    std::string english;
    int subject = 0;
};

// The tagged senses of the EDICT text (Shift-JIS, one entry a line), each
// line read as the glossing engine's index reads it: a term for each
// headword. A field tag holds for the gloss it opens and the glosses after
// it, up to the next numbered sense.
std::vector<DtdicSubjectTerm> ExtractSubjectTerms(std::string_view edict);

// The index key of an English term as the auto-selection scan sees text:
// blanks as single spaces, the scan's punctuation dropped; empty when
// nothing is left or the key would be longer than an index key.
std::string EnglishTermKey(std::string_view english);
// True when every character is one the Japanese scan joins into a term
// (kanji, full-width katakana, "ー", "・"), so that the headword can match a
// whole run.
bool IsJapaneseTermRun(std::string_view japanese);
