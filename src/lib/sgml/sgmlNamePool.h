// Interned names. Every name of one parse (element, entity, keyword and tag
// names) is stored once; spellings that differ only in the case of ASCII
// letters share one canonical string, so a name compare is a pointer compare.
#pragma once

#include <array>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>

class CSgmlNamePool {
  public:
    // The canonical string of the name (the first spelling seen).
    const char* Intern(std::string_view name);
    // The canonical string, or null when the name was never interned.
    const char* Find(std::string_view name) const;
    void Clear();

    // Upper-cases every byte 'a'..'z', trail bytes of double-byte characters
    // included: names are compared the same way everywhere.
    static std::string Fold(std::string_view name);

  private:
    std::deque<std::string> names_;
    std::unordered_map<std::string, const char*> byFolded_;
    // Every spelling met so far: a tag name comes in the same few spellings
    // many times over, and is then found without folding or copying it.
    std::deque<std::string> spellings_;
    std::unordered_map<std::string_view, const char*> bySpelling_;
    // The spelling last met in each slot of a cheap hash: the few tag names
    // of a document are found here without hashing them whole.
    struct Recent {
        std::string_view spelling;
        const char* canonical = nullptr;
    };
    static constexpr size_t kRecent = 64;
    std::array<Recent, kRecent> recent_{};
};
