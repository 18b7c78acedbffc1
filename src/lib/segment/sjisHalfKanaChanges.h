// What the program's text makes of the half-width katakana of Shift-JIS
// text (NormalizeSjisText writes each in full width and merges a voiced or
// semi-voiced mark into the kana before it), noted as a conversion notes
// what it did not keep, so that every way in names it in its caution.
#pragma once

#include <string_view>

namespace plat {
class CharChanges;
}

// Notes each half-width katakana of one block of text, as the normaliser
// reads that block, at its offset in sjis: a kana with the full-width kana
// it becomes (the voiced one when a mark merges into it), a merged mark with
// nothing, and a full-width kana a mark merged into with its voiced form.
void NoteHalfKana(std::string_view sjis, plat::CharChanges& changes);

// Notes each full-width quote (‘ ’ “ ”) of one block of text that quote
// folding writes as its ASCII quote: the store folds them in an English
// source whose half-width katakana it widens.
void NoteFoldedQuotes(std::string_view sjis, plat::CharChanges& changes);
