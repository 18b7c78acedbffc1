// Turns raw Shift-JIS file text into the program's internal text: every line
// end becomes a line feed, control bytes are dropped (ESC and tab are kept),
// half-width katakana become full width (a following voiced or semi-voiced
// mark is merged), full-width quotes may be folded to ASCII, and Western 8-bit
// text may be transliterated to ASCII instead.
//
// Output sizing is the caller's duty: one input byte can become two output
// bytes (a half-width katakana), or up to seven in Western mode. The output is
// not terminated. A double-byte character is written whole or not at all; the
// input is never read beyond n bytes or its first NUL.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Stores the ASCII quote for the full-width quotes 0x8165-0x8168 and returns
// 1; any other code, or a null output, gives 0 and stores nothing.
int16_t FoldFullWidthQuote(uint16_t code, char* output);

// previous is the code of the character written just before (in-out). Returns
// the full-width code of a half-width katakana byte, or 0 when the byte is a
// voiced or semi-voiced mark merged into previous. Other bytes come back as
// they are.
uint16_t HalfKanaToFullKana(uint16_t& previous, unsigned char c);

// Each CR LF pair yields one line feed. Returns the bytes written.
size_t NormalizeSjisText(char* output, const char* input, size_t n, bool foldQuotes, bool western);

// Each CR LF pair yields one blank when join is set and nothing otherwise;
// join also switches quote folding on.
size_t NormalizeSjisTextJoinLines(char* output, const char* input, size_t n, bool join,
                                  bool western);

// Normalises text in place with quote folding on; 1 when it changed.
int16_t NormalizeSjisString(std::string& text);
