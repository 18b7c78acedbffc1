// How File > Open reads a text file: the detector names a code page from
// the file's head; a page that needs converting (JIS, EUC-JP, UTF-8,
// UTF-16) is converted from, and so is Western text whose bytes cannot be
// Shift-JIS text; anything else is read as Shift-JIS as it is.
#pragma once

#include <string_view>

inline constexpr int kTextSampleSize = 4096;

// JIS, EUC-JP, UTF-8 and UTF-16: the pages a file is always converted from.
bool TextCodePageNeedsConversion(int codePage);
// The code page to convert the file from, given the page the detector named
// for it; 0 when it is read as it is.
int TextSourceCodePage(std::string_view path, int detected);
// The same for the file's head as read (its first kTextSampleSize bytes
// are looked at).
int TextSourceCodePageOf(std::string_view head, int detected);
// Detects the code page of a file's bytes, already read, from their head and
// decides as TextSourceCodePage: the bytes decoded are the bytes judged,
// never a second reading of a file changed meanwhile. -1 when the detector
// cannot be created.
int DetectTextSourceCodePageOf(std::string_view bytes);
