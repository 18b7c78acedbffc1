// Words of like meaning through the glossing engine's system dictionary:
// the word's equivalents in the other language, and their equivalents back
// in the word's own language.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gloss {
class CglossDictionary;
}

// word: Shift-JIS; Japanese when it holds a double-byte character. At most
// `most` words, best first, each once, without the word itself.
std::vector<std::string> ThesSynonyms(const gloss::CglossDictionary& dictionary,
                                      std::string_view word, size_t most);
