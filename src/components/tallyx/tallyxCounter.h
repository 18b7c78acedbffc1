// The word-occurrence count of a text, line by line. English words come
// from ICU's word breaks: runs of letters, counted without regard to case
// and listed in the spelling met most often. Japanese words come from MeCab
// in their dictionary form, one entry per form and part of speech. Numbers,
// symbols and blanks are not words.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace gloss {
class CglossMecab;
}

struct DtallyxWord {
    std::string word;  // Shift-JIS
    std::string pos;   // Shift-JIS part-of-speech name; empty for English
    int count = 0;
    // A particle or auxiliary verb: a Japanese word that carries grammar
    // rather than content.
    bool function = false;
};

class CtallyxCounter {
  public:
    static constexpr int kEnglish = 0;
    static constexpr int kJapanese = 1;

    explicit CtallyxCounter(int language);
    ~CtallyxCounter();
    CtallyxCounter(const CtallyxCounter&) = delete;
    CtallyxCounter& operator=(const CtallyxCounter&) = delete;

    // Loads what the language needs (MeCab's dictionary for Japanese);
    // false with the reason when it cannot.
    bool Open(std::string* error);
    // One line of Shift-JIS text.
    void AddLine(std::string_view sjis);
    // The words, the most frequent first; equal counts in the order in
    // which the words first appeared.
    std::vector<DtallyxWord> Words() const;

  private:
    struct Entry {
        DtallyxWord word;
        size_t first = 0;  // order of first appearance
        // English: each spelling met, with its count and first appearance.
        std::map<std::string, std::pair<int, size_t>> spellings;
    };
    void AddEnglish(std::string_view sjis);
    void AddJapanese(std::string_view sjis);
    Entry& Find(const std::string& key);

    int language_;
    std::unique_ptr<gloss::CglossMecab> mecab_;
    std::map<std::string, Entry> entries_;
    size_t seen_ = 0;
};
