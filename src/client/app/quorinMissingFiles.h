// The files of one hand-over that are not there, told in one message: a
// request may name thousands, and a box each would hold the user for long.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quorin {

// Names listed in the message at most; the rest are counted.
inline constexpr size_t kMissingFilesListed = 10;
// Characters of a name shown at most: the box lays out every character, and
// a name of a megabyte held the window for seconds. A longer name shows its
// start and its end (the file's own name) around "...".
inline constexpr size_t kMissingNameShown = 160;

// The names for which exists is false, in their order; the others go to
// present, in theirs.
std::vector<std::string> SplitMissingFiles(const std::vector<std::string>& names,
                                           const std::function<bool(const std::string&)>& exists,
                                           std::vector<std::string>* present);

// The names one a line, the first kMissingFilesListed of them shortened to
// kMissingNameShown characters, then how many more there are (Shift-JIS, as
// the names are).
std::string ListOfMissingFiles(const std::vector<std::string>& missing);

}  // namespace quorin
