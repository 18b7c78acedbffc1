// Spelling by hunspell with the installed en_US dictionary and a personal
// word list of the user's that grows as the user adds words. Words are UTF-8.
// A document does not say which English it is written in, so a word spelt
// the British way is right too when en_GB is installed ("colour", "analyse");
// suggestions come from en_US.
// Reading the dictionary takes a noticeable part of the program's start, and
// nothing spells before the user asks: Open checks that the files are there
// and reads them on a thread of its own; the first use waits for it.
#pragma once

#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

class Hunspell;

class CgcSpeller {
  public:
    CgcSpeller();
    ~CgcSpeller();
    CgcSpeller(const CgcSpeller&) = delete;
    CgcSpeller& operator=(const CgcSpeller&) = delete;

    // folder holds en_US.aff and en_US.dic, and en_GB's when installed.
    bool Open(const std::string& folder);
    bool IsOpen() const { return opened_; }
    bool IsCorrect(const std::string& word) const;
    // Words of the dictionary a slip or two of the keys away from the word
    // (gramchkSlips.h), the likeliest first.
    std::vector<std::string> Suggest(const std::string& word, size_t limit) const;
    // The American spelling of a word spelt the British way ("colour" ->
    // "color"), or "" when the word is not British or has no such form.
    std::string AmericanOf(const std::string& word) const;

    // Reads the personal word list (a missing file is an empty list).
    bool OpenPersonal(const std::string& path);
    bool InPersonal(const std::string& word) const { return personal_.count(word) != 0; }
    // Appends the word to the list file and accepts it from now on.
    bool AddPersonal(const std::string& word);

  private:
    // The dictionary once read, the personal words added; null when closed.
    Hunspell* Ready() const;

    bool opened_ = false;
    mutable std::thread loader_;
    // Written by the loader only, taken after it was joined.
    mutable std::unique_ptr<Hunspell> loaded_;
    mutable std::unique_ptr<Hunspell> loadedBritish_;
    mutable std::once_flag joined_;
    mutable std::unique_ptr<Hunspell> hunspell_;
    mutable std::unique_ptr<Hunspell> british_;
    std::string personalPath_;
    std::set<std::string> personal_;
};
