// Byte classification of Shift-JIS (code page 932) program text. Every
// function takes one byte; a caller may pass a signed char, only its low
// eight bits count.
#pragma once

#include <cstdint>

#include "platform/sjisChar.h"

// Byte classes returned by GetSjisCharClass.
inline constexpr uint16_t kSjisClassPrintable = 0x0000;
inline constexpr uint16_t kSjisClassLead = 0x1000;
inline constexpr uint16_t kSjisClassControl = 0x3000;
inline constexpr uint16_t kSjisClassBlank = 0x4000;
inline constexpr uint16_t kSjisClassEofEsc = 0x5000;  // 0x1A and ESC
inline constexpr uint16_t kSjisClassFs = 0x7000;      // 0x1C
inline constexpr uint16_t kSjisClassHalfKana = 0x6000;

constexpr bool IsSjisLeadByte(unsigned char c) {
    return plat::IsSjisLeadByte(c);
}
constexpr bool IsSjisTrailByte(unsigned char c) {
    return plat::IsSjisTrailByte(c);
}
constexpr bool IsHalfWidthKana(unsigned char c) {
    return c >= 0xA0 && c <= 0xDF;
}
constexpr bool IsBlankChar(unsigned char c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20;
}
constexpr bool IsLineBreakChar(unsigned char c) {
    return c >= 0x0A && c <= 0x0D;
}
constexpr bool IsSingleByteTextChar(unsigned char c) {
    return c == 0x09 || c == 0x0A || c == 0x0D || (c >= 0x20 && c <= 0x7E) || IsHalfWidthKana(c);
}

// Word delimiters of English text: blanks and most ASCII punctuation. Square
// and curly brackets delimit words unless bracketMode is 1.
bool IsWordDelimiter(unsigned char c, uint16_t bracketMode);

uint16_t GetSjisCharClass(unsigned char c);

// Kind of the double-byte character at p, for word boundaries in Japanese
// text: 1 katakana or the long mark, 2 hiragana, 3 other non-kanji and
// kanji, 0 symbols and the ideographic space, -1 outside every class.
int16_t GetJaCharKind(const char* p);
