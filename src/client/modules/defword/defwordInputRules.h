// The rules that keep a defined word's headword and translation within what
// the engine takes. Each answers true when the text already obeys; with fix
// set it changes the text so that it obeys (and still answers false when it
// changed it). Text is Shift-JIS; a double-byte character is never split.
#pragma once

#include <string>

// No half-width katakana outside double-byte characters; the fix turns them
// into full-width ones.
bool CheckHalfWidthKana(std::string& text, bool fix);
// None of "\|", "\[", "\]", "\{", "\}"; the fix removes them.
bool CheckEscapedBrackets(std::string& text, bool fix);
// No blank or ideographic space first; the fix removes every blank and
// ideographic space before the first other character.
bool CheckLeadingSpace(std::string& text, bool fix);
// A translation of at most 100 bytes (EJ) or 200 bytes (JE); the fix cuts it
// after the last whole character that fits.
bool CheckTranslationLength(std::string& text, bool fix, bool ej);
// A headword of at most 100 bytes (EJ) or 50 characters (JE); the fix cuts it
// after the last whole character that fits.
bool CheckHeadwordLength(std::string& text, bool fix, bool ej);
// No line break (line feed, carriage return, vertical tab, form feed) or NUL,
// which would break the stored block of defined words; the fix removes them.
bool CheckLineBreaks(std::string& text, bool fix);
