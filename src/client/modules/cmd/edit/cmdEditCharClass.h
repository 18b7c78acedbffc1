// Character classes of Shift-JIS text and the run of like characters around
// a position, by which a double click or an equivalents command selects a
// word: letters and digits, other ASCII, half-width katakana, hiragana,
// katakana (both taking the voicing and long-vowel marks), kanji and other
// double-byte symbols.
#pragma once

#include <string_view>

namespace ncharclass {
inline constexpr int kAlnum = 0;
inline constexpr int kAscii = 1;
inline constexpr int kHalfKana = 2;
inline constexpr int kHiragana = 3;
inline constexpr int kKatakana = 4;
inline constexpr int kMark = 5;
inline constexpr int kKanji = 6;
inline constexpr int kSymbol = 7;
}  // namespace ncharclass

// The class of the character at byte i; doubleByte says whether it takes
// two bytes. Bytes past the text are class kAscii.
int GetSjisCharClass(std::string_view text, int i, bool* doubleByte);
// Byte offsets of the run around byte p. A mark belongs to the kana run
// before it; a mark no kana run reaches is a run of its own character. A
// negative p gives (p, 0).
void FindCharClassRun(std::string_view text, int p, int* start, int* end);
