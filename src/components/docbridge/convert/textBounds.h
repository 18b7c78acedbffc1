// What a converted document may bring to the program: the text's bytes and
// its sentences, counted as the text grows, so that a document which would
// hold the window for minutes is refused while it is being converted.
#pragma once

#include <cstddef>
#include <string>

#include "components/docbridge/docbridge.h"

inline constexpr size_t kMaxDocumentSentences = DOCB_MAX_SENTENCES;

class TextBounds {
  public:
    // Counts what was appended to text since the last call (text only
    // grows between calls); throws DocumentTooLarge once the text is larger
    // than kMaxDocumentText or holds more than kMaxDocumentSentences.
    void Check(const std::string& text);
    size_t Sentences() const { return sentences_; }

  private:
    size_t counted_ = 0;
    size_t sentences_ = 0;
    bool lineHasText_ = false;
    // A sentence's end was seen: the next character that is not a space
    // starts another sentence on the same line.
    bool ended_ = false;
    // A full stop, question or exclamation mark: an end if a space follows.
    bool mark_ = false;
};
