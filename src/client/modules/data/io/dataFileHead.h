// Reads the first bytes of a file (a sample, or the lines a detection looks
// at) without loading the rest.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// 0 or an errno value; the path is program text (Shift-JIS).
int ReadFileHead(std::string_view path, size_t maxBytes, std::string& bytes);
