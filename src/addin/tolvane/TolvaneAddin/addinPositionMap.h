// The table between a text's characters and the word processor's positions:
// built from the text and its spans, so that a sentence found in the plain
// text is selected over exactly the positions that hold it, hidden parts,
// field codes and marks within it included.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "addin/tolvane/TolvaneAddin/addinDocumentApi.h"

class CaddinPositionMap {
  public:
    // The whole text, hidden text shown or not. False when the text and its
    // spans disagree (the table is then empty).
    bool Build(CaddinTextApi& text, bool includeHidden);

    const std::string& Text() const { return text_; }
    int CharCount() const { return static_cast<int>(charPosition_.size()); }
    // The first position of character index ch; the text's end for the
    // count itself.
    int PositionOfChar(int ch) const;
    // The position after the characters [first, first + count).
    int EndOfChars(int first, int count) const;
    // The first character at or after the position (the count when none).
    int CharAtOrAfter(int position) const;
    std::size_t ByteOfChar(int ch) const;
    // The character that starts at or contains the byte.
    int CharOfByte(std::size_t byte) const;

  private:
    void Clear();
    void AddChars(const std::string& shown, int start, int end);

    std::string text_;
    int end_ = 0;
    std::vector<int> charPosition_;
    std::vector<int> charEnd_;
    std::vector<std::size_t> charByte_;
};
