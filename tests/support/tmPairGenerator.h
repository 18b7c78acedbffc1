// Deterministic sentence pairs for translation-memory tests and benchmarks:
// English sentences of 6 to 20 words and Japanese sentences of 12 to 40
// characters, drawn with a skewed frequency from fixed vocabularies, so that
// common words are common and rare ones rare, as in real memories. Variant
// makes a near copy of a sentence (a few tokens replaced, dropped or added).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

// Builds its word and character lists once in the constructor, then draws from them by list
// position, so earlier entries come up more often. Sentences, variants and direct calls of Next
// all advance one shared state: the same seed gives the same text only when the calls come in the
// same order. The lists don't change after construction.
class TmPairGenerator {
  public:
    // The + 1 keeps seed 0 from giving state 0, which the shifts in Next could never leave.
    explicit TmPairGenerator(uint64_t seed) : state_(seed * 2654435761u + 1) {
        static const char* const syllables[] = {
            "ka", "to",  "ri", "men", "sa", "lo", "pre", "ver", "an",  "tion", "de", "con",
            "mi", "ble", "st", "or",  "ex", "ul", "pa",  "ne",  "dis", "ing",  "ro", "ta"};
        for (int i = 0; i < 4000; ++i) {
            std::string word;
            // One to three syllables up to i = 500, two to four after, so the frequent words tend
            // to be short. For i = 1, x is 10 and then 1, picking syllables 10 and 14: "dest".
            // Spellings can repeat; each copy keeps its own place in the list.
            int parts = 1 + i % 3 + (i > 500 ? 1 : 0);
            int x = i * 7 + 3;
            for (int p = 0; p < parts; ++p) {
                word += syllables[(x + p * 13) % 24];
                x = x / 24 + i;
            }
            words_.push_back(word);
        }
        // Hiragana, katakana and a run of common kanji, as UTF-8.
        for (char32_t c = 0x3041; c <= 0x3093; ++c) {
            japanese_.push_back(Utf8(c));
        }
        for (char32_t c = 0x30A1; c <= 0x30F3; ++c) {
            japanese_.push_back(Utf8(c));
        }
        for (char32_t c = 0x4E00; c < 0x4E00 + 1500; ++c) {
            japanese_.push_back(Utf8(c));
        }
    }

    std::string English() {
        size_t count = 6 + Next() % 15;
        std::string out;
        for (size_t i = 0; i < count; ++i) {
            if (i > 0) {
                out += ' ';
            }
            out += Skewed(words_);
        }
        out += Next() % 4 == 0 ? "?" : ".";
        // Relies on every word starting with a lower-case ASCII letter.
        out[0] = static_cast<char>(out[0] - 'a' + 'A');
        return out;
    }

    std::string Japanese() {
        size_t count = 12 + Next() % 29;
        std::string out;
        for (size_t i = 0; i < count; ++i) {
            out += Skewed(japanese_);
        }
        // The full stop comes on top of the 12 to 40 drawn characters.
        return out + "。";
    }

    // A near copy: English by words, Japanese by characters.
    std::string Variant(const std::string& sentence, bool japanese, int edits) {
        std::vector<std::string> parts = japanese ? SplitCharacters(sentence) : Split(sentence);
        for (int e = 0; e < edits && !parts.empty(); ++e) {
            size_t at = Next() % parts.size();
            // Drawn even when the edit turns out to be a removal, so each edit takes three numbers
            // from the sequence. Edits may hit the same place or put back an equal token, so the
            // result can differ by fewer than asked.
            const std::string& fresh = japanese ? Skewed(japanese_) : Skewed(words_);
            switch (Next() % 3) {
                case 0:
                    parts[at] = fresh;
                    break;
                case 1:
                    parts.erase(parts.begin() + static_cast<long>(at));
                    break;
                default:
                    parts.insert(parts.begin() + static_cast<long>(at), fresh);
                    break;
            }
        }
        std::string out;
        for (const std::string& part : parts) {
            if (!japanese && !out.empty()) {
                out += ' ';
            }
            out += part;
        }
        return out;
    }

    uint64_t Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return state_;
    }

  private:
    // Index i drawn with weight about 1 / (i + 1).
    const std::string& Skewed(const std::vector<std::string>& list) {
        // u lies in [0, 1), so (n + 1)^u runs from 1 to just under n + 1. With 4000 words, u = 0.5
        // gives 63.25, hence index 62: half the draws fall on about the first 62 words. The list
        // must not be empty.
        double u = static_cast<double>(Next() % 1000000) / 1000000.0;
        double n = static_cast<double>(list.size());
        size_t index = static_cast<size_t>(std::pow(n + 1, u)) - 1;
        return list[std::min(index, list.size() - 1)];
    }

    // Handles two- and three-byte characters only, U+0080 to U+FFFF; U+3042 becomes E3 81 82.
    static std::string Utf8(char32_t c) {
        std::string out;
        if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
        } else {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        }
        out += static_cast<char>(0x80 | (c & 0x3F));
        return out;
    }

    static std::vector<std::string> Split(const std::string& text) {
        std::vector<std::string> out;
        size_t start = 0;
        while (start <= text.size()) {
            size_t space = text.find(' ', start);
            if (space == std::string::npos) {
                space = text.size();
            }
            // Skips the empty pieces that leading, trailing or doubled spaces would give.
            // Punctuation stays attached to its word.
            if (space > start) {
                out.push_back(text.substr(start, space - start));
            }
            start = space + 1;
        }
        return out;
    }

    static std::vector<std::string> SplitCharacters(const std::string& text) {
        std::vector<std::string> out;
        for (size_t i = 0; i < text.size();) {
            // The three-byte test must come first, since a lead byte such as E3 also passes the
            // two-byte one. Characters beyond three bytes are not expected here.
            size_t length = (static_cast<unsigned char>(text[i]) & 0xE0) == 0xE0   ? 3
                            : (static_cast<unsigned char>(text[i]) & 0xC0) == 0xC0 ? 2
                                                                                   : 1;
            out.push_back(text.substr(i, length));
            i += length;
        }
        return out;
    }

    uint64_t state_;
    std::vector<std::string> words_;
    std::vector<std::string> japanese_;
};

}  // namespace testsupport
