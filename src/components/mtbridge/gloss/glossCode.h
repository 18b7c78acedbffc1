// Codes in running Japanese: model numbers (ＴＳ－９００), product and
// part names with digits (H2O, A4), words joined by hyphens (Wi-Fi),
// postal codes (〒123-4567), ISO dates (2026-03-04) and telephone numbers
// (5555-0199). MeCab cuts them at every change of script and at every
// hyphen, and the dictionary may read a piece as a word (ＴＳ is no
// "transexual"): the engine keeps each one whole, as written.
#pragma once

#include <string>
#include <string_view>

namespace gloss {

// The bytes of the code that starts at text[at] of a Shift-JIS sentence (a
// character's start; the caller knows that no letter or digit comes
// before), 0 when none does. A code is a run of letters and digits of
// either width with joining marks (hyphens, underscores, points, slashes)
// between them and no blank inside, that holds a letter and a digit or a
// joining mark ("TS-900", "H2O", "Wi-Fi"), or digits joined by hyphens
// that no range or sum could be ("123-4567", "2026-03-04"); a 〒 before
// it is its own. A number with its unit ("10cm") is no code.
size_t CodeLength(std::string_view text, size_t at);

// The Shift-JIS text with full-width letters, digits and signs written in
// ASCII and every hyphen as "-": a code as English writes it.
std::string NarrowCode(std::string_view text);

// A full-width sign as English writes it ("＆" is "&", "＃" is "#"); any
// other Shift-JIS text as it is.
std::string NarrowSign(const std::string& sjis);

}  // namespace gloss
