// Opens a file named by a program path (Shift-JIS) through its UTF-8 name
// on disk. A path that cannot be converted names some other file, so it is
// refused (null, errno EILSEQ).
//
// A file opened for reading ("rb") is opened as OpenForReading
// (platform/fileSystem.h) opens it: the tables a catalogue names may lie
// beside a received document, in a folder others may change, where a
// member's link to a file of the user's is not followed (ELOOP) and a fifo
// is refused at once (ENOTSUP) instead of holding the program. A file opened
// for writing is the program's own (the import's working copy and log in
// the work folder) and is opened by its path.
#pragma once

#include <cstdio>

std::FILE* OpenSegFile(const char* path, const char* mode);
