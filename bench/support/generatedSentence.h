// A generated English sentence of 6 to 19 words, the same for the same
// generator state, so the benchmarks of the store and of its files measure the
// same kind of text.
#pragma once

#include <iterator>
#include <random>
#include <string>

namespace benchsupport {

inline std::string GeneratedSentence(std::mt19937& rng) {
    static const char* words[] = {"the",     "translation", "memory",   "engine",
                                  "returns", "a",           "sentence", "with",
                                  "its",     "phrases",     "and",      "attributes"};
    std::string s;
    const int n = 6 + static_cast<int>(rng() % 14);
    for (int i = 0; i < n; ++i) {
        if (i > 0) {
            s += ' ';
        }
        s += words[rng() % std::size(words)];
    }
    return s + ".";
}

}  // namespace benchsupport
