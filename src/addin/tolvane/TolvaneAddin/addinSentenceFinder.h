// Finds the sentence after or before a selection in a document's text with
// the Japanese segmenter, whatever the document's language.
#pragma once

#include <cstddef>
#include <string>

struct DaddinByteRange {
    std::size_t start = 0;
    std::size_t length = 0;
};

// Next: the first sentence that ends at or after the selection's end and is
// not the selection itself (the sentence holding a caret, the one after a
// selected sentence). Previous: the last sentence that starts before the
// selection (the sentence holding a caret, the one before a selected
// sentence). False, with the range unchanged, when there is no such
// sentence. Offsets are bytes of the Shift-JIS text.
bool FindSentenceRange(bool next, const std::string& text, DaddinByteRange* range);
