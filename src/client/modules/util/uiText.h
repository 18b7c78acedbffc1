// Small text helpers of the dialogs and option pages: trimming a keyword
// before it enters a history, colour and direction texts, and the pieces of
// keyboard-shortcut texts. All work on Shift-JIS text and step by character.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Removes half-width white space and the full-width space "　" from both ends.
// The text is scanned forward by character, so a trail byte is never taken
// for a blank ("＝@" stays as it is).
void TrimBlanks(std::string& text);

// "r,g,b" of a 0x00BBGGRR colour.
std::string ColorToText(std::uint32_t colour);
// The colour of "r,g,b" (each part taken modulo 256); 0 when the text does
// not start with three integers separated by commas.
std::uint32_t TextToColor(std::string_view text);

// "EJ" for direction 0, "JE" for 1, "" for any other value.
std::string GetDirectionCode(int direction);

// b when a is empty, a when b is empty, else a + "+" + b.
std::string JoinWithPlus(std::string_view a, std::string_view b);

// Removes every character below 0x20 and 0x7F.
void RemoveControlChars(std::string& text);

// A text of the one single-byte character.
std::string CharToText(int character);
