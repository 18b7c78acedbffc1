// Opening files that a document names. Only regular files are opened: a
// device or a FIFO named by a document must neither block nor be read.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace sgmlfile {

// Opens a regular file for binary reading (the path is program text); null
// for anything else.
FILE* OpenRegular(const std::string& path, long* size = nullptr);
// Folder part of a path with its trailing "/" ("" when it has none).
std::string DirOf(std::string_view path);
// A system identifier resolved against the folder of the file that names it.
std::string Resolve(std::string_view baseDir, std::string_view systemId);

}  // namespace sgmlfile
