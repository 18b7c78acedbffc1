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
// Detects the file's code page and decides as TextSourceCodePage; -1 when
// the file cannot be read or the detector cannot be created.
int DetectTextSourceCodePage(std::string_view path);
