// Names of the code pages the program reads and writes, for the encoding
// lists of the file dialogs, HTML headers and the automation interface.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Charset name ("Shift_JIS", "UTF-8", ...); empty for an unsupported page.
std::string GetCodePageCharsetName(int codePage);
// Name shown in encoding lists (program text); empty for an unsupported page.
std::string GetCodePageDisplayName(int codePage);
// Code page of a charset name or alias, compared without case; 0 if unknown.
int GetCodePageFromCharsetName(std::string_view name);

// The encoding choosers list seven code pages: 20127, 932, 50220, 51932,
// 65001, 1200, 1201. index must be 0-6.
int GetCodePageByIndex(int index);
// Position of the code page in that list, -1 when absent.
int GetCodePageIndex(int codePage);

// The choosers of files to read put "自動判定" (code page 0: the file's own
// encoding is detected) before those seven. Names in list order; the code
// page at a position (0 outside the list); the position of a code page (0,
// detection, for one the list lacks).
std::vector<std::string> GetReadingCodePageNames();
int GetReadingCodePageByIndex(int index);
int GetReadingCodePageIndex(int codePage);
