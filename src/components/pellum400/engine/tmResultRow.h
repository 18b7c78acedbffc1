// One row of the result pane: similarity (kTmNoScore for a keyword hit), source, translation
// (program text) and the name of the memory it came from, with the byte ranges of the source that
// differ from the searched sentence.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace pellum {

// A keyword hit matches a word, not the sentence: it has no similarity.
inline constexpr int kTmNoScore = -1;

struct TmResultRow {
    int score = 100;
    std::string source;
    std::string target;
    std::string memory;
    std::vector<std::pair<size_t, size_t>> differing;
};

}  // namespace pellum
