// Whether two path texts (Shift-JIS) name the same file: an open document
// is found again under another spelling of its path (a relative part, "..",
// a symbolic link, a hard link).
#pragma once

#include <string_view>

bool QuorinIsSameFile(std::string_view first, std::string_view second);
