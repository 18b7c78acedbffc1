// The Japanese word at a place in a sentence, as the morphological analyser
// divides the sentence, for the commands that take the word at the caret
// (the thesaurus). The window layer holds the analyser and realises it; the
// application puts it in the commands' services. Without one a command takes
// the run of like characters at the caret.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Byte offsets in the sentence; base is the dictionary form (良かっ -> 良い),
// the word itself when it does not inflect. Texts are Shift-JIS.
struct DcmdJapaneseWord {
    size_t start = 0;
    size_t length = 0;
    std::string base;
};

class CcmdJapaneseWordsApi {
  public:
    virtual ~CcmdJapaneseWordsApi() = default;

    // The word holding byte `at` of the sentence; nothing when no word holds
    // it or the analyser cannot be opened.
    virtual std::optional<DcmdJapaneseWord> JapaneseWordAt(std::string_view sentence,
                                                           size_t at) = 0;
};
