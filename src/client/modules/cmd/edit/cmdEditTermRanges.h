// The translation ranges a terminology replacement writes over: pieces of
// the hit's places, contiguous and overlapping ones merged, clipped to the
// text, invalid ones skipped, the highest start first so that replacing one
// never moves another.
#pragma once

#include <utility>
#include <vector>

// pieces and the result: (start, length) in pane positions.
std::vector<std::pair<int, int>> MergeTermRanges(std::vector<std::pair<int, int>> pieces,
                                                 int textLength);
