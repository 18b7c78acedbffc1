// The one message of an open or an insert that was refused: which file, and
// why, in the reasons the steps and the document gave (Shift-JIS), each on a
// line of its own; without one, that reading failed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

enum class EfileRefused { kOpen, kInsert };

std::string FileOpenRefusalText(EfileRefused what, std::string_view path,
                                const std::vector<std::string>& reasons);
