// Opens a file named by a program path (Shift-JIS) through its UTF-8 name
// on disk. A path that cannot be converted names some other file, so it is
// refused (null, errno EILSEQ).
#pragma once

#include <cstdio>

std::FILE* OpenSegFile(const char* path, const char* mode);
