// Conversion between the program's Shift-JIS text (code page 932, Windows
// table) and UTF-8 / UTF-16 at the edges of the program: file names, the
// toolkit, the clipboard, XML files. Characters that cannot be converted
// become "?" and are counted, so callers can report the loss; text bound
// for the store has its own forms below, which keep what they can.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace plat {

class CharChanges;

std::u16string Utf16FromSjis(std::string_view sjis, size_t* lost = nullptr);
std::string SjisFromUtf16(std::u16string_view utf16, size_t* lost = nullptr);
std::string Utf8FromSjis(std::string_view sjis, size_t* lost = nullptr);
std::string SjisFromUtf8(std::string_view utf8, size_t* lost = nullptr);

// Appends the Shift-JIS form of the UTF-8 characters of utf8 to out and
// returns the bytes used. An unfinished character at the end is left for the
// next call unless last is set; then it becomes "?". Each ill-formed sequence
// and each character without a code becomes "?" and is counted in lost.
// With changes the text is bound for the store: it is written as
// AppendSjisText writes it, and a character written as the geta mark is
// counted in lost.
size_t AppendSjisFromUtf8(std::string_view utf8, bool last, std::string& out, size_t& lost,
                          CharChanges* changes = nullptr);

// Text bound for the program's store, a character at a time: appends the
// code of c, or its stand-in (sjisStandIn.h) when it has none, and notes in
// changes each character not kept as it was (a stand-in, a one-way code).
// False when c was written as the geta mark.
bool AppendSjisText(char32_t c, std::string& out, CharChanges& changes);
// The same over UTF-16; a lone surrogate becomes "?". Characters written as
// "?" or as the geta mark are counted in lost. Offsets noted in changes are
// in the result.
std::string SjisTextFromUtf16(std::u16string_view utf16, CharChanges& changes,
                              size_t* lost = nullptr);
// The same from Shift-JIS to UTF-8: an unfinished double-byte character at
// the end waits for the next call unless last is set.
size_t AppendUtf8FromSjis(std::string_view sjis, bool last, std::string& out, size_t& lost);

// Single entries of the Windows code page 932 table, for converters that work
// a character at a time. A code is a single byte (below 0x100) or a double-byte
// code (lead << 8 | trail). Both return false when the table has no mapping.
bool Cp932ToUnicode(unsigned code, char16_t& unicode);
bool Cp932FromUnicode(char16_t unicode, unsigned& code);
// True when the code of unicode reads back as another character (the yen
// sign is written as the full-width yen, the wave dash as the full-width
// tilde): what is written from it will not come back as it was.
bool Cp932IsOneWay(char16_t unicode);

// Japanese literals in source files are UTF-8; this turns one into program
// text. Meant for literals, which always convert without loss.
inline std::string Sjis(std::string_view utf8Literal) {
    return SjisFromUtf8(utf8Literal);
}

}  // namespace plat
