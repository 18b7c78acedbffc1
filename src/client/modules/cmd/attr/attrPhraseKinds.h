// Phrase kinds by translation direction: the codes the editor's phrase
// operations take for each kind of phrase, and the rows of the bulk phrase
// dialog's kind box. Automatic is one value per direction for the commands
// and the dialog alike; a kind the Japanese-to-English engine lacks passes
// 0 (automatic).
#pragma once

#include <span>

enum class EattrPhrase {
    kAutomatic,
    kNotTranslated,
    kNoun,
    kAdjective,
    kPostAdjective,
    kAdverb,
    kPrepositional,
    kVerb,
    kClause,
};

struct DattrKindRow {
    int code;
    const char* name;  // UTF-8
};

// direction: 0 English to Japanese, anything else Japanese to English.
int AttrPhraseCode(EattrPhrase phrase, int direction);
// The kind box's rows, in order.
std::span<const DattrKindRow> AttrKindRows(int direction);
// The row showing the code; 0 (the first row) for a code the table lacks.
int AttrKindRowOf(int code, int direction);
