#include "components/synodlg/thesSynonyms.h"

#include <algorithm>
#include <cctype>

#include "components/mtbridge/gloss/glossLexicon.h"
#include "platform/sjisChar.h"

namespace {

// Equivalents asked of each word on the way there and back.
constexpr size_t kFanOut = 8;

bool IsJapanese(std::string_view word) {
    return std::any_of(word.begin(), word.end(),
                       [](char c) { return plat::IsSjisLeadByte(static_cast<unsigned char>(c)); });
}

std::string Trimmed(std::string_view word) {
    const size_t first = word.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return {};
    }
    const size_t last = word.find_last_not_of(" \t\r\n");
    return std::string(word.substr(first, last - first + 1));
}

std::string Lower(std::string_view word) {
    std::string out(word);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// English equivalents may carry "to " before a verb; the key is the word.
std::string EnglishKey(std::string_view text) {
    std::string key = Lower(text);
    if (key.starts_with("to ")) {
        key.erase(0, 3);
    }
    return key;
}

}  // namespace

std::vector<std::string> ThesSynonyms(const gloss::CglossDictionary& dictionary,
                                      std::string_view word, size_t most) {
    const std::string self = Trimmed(word);
    std::vector<std::string> out;
    if (self.empty() || most == 0) {
        return out;
    }
    const gloss::CglossLexicon lexicon(dictionary);
    const bool japanese = IsJapanese(self);
    const std::string selfKey = japanese ? self : EnglishKey(self);
    const auto there =
        japanese ? lexicon.EnglishFor(self, 0, kFanOut) : lexicon.JapaneseFor(selfKey, 0, kFanOut);
    for (const gloss::CglossCandidate& pivot : there) {
        const auto back = japanese ? lexicon.JapaneseFor(EnglishKey(pivot.text), 0, kFanOut)
                                   : lexicon.EnglishFor(pivot.text, 0, kFanOut);
        for (const gloss::CglossCandidate& candidate : back) {
            const std::string text = japanese ? candidate.text : EnglishKey(candidate.text);
            if (text.empty() || text == selfKey ||
                std::find(out.begin(), out.end(), text) != out.end()) {
                continue;
            }
            out.push_back(text);
            if (out.size() == most) {
                return out;
            }
        }
    }
    return out;
}
