// The tag commands of the editor on the current sentence: tagging marks the
// selected text as the variable part of a sentence pattern, "<v>" before it
// and "</v>" after it, so that a registered pair matches sentences that
// differ only there; untagging removes every such mark. Texts are the
// program's Shift-JIS, scanned by character; the selection is a byte range.
// The conversion makes a new text: the given one is never written to.
#pragma once

#include <string>
#include <string_view>

namespace pellum {

struct TmTagResult {
    bool changed = false;  // false: nothing to convert, text and selection as given
    std::string text;
    int start = 0;
    int end = 0;
};

// Tags the selection [start, end); an empty selection, one outside the text,
// one that splits a character or one that holds a mark already changes
// nothing. The new selection covers the tagged part with its marks.
TmTagResult TmTagSelection(std::string_view text, int start, int end);
// Removes every mark; the selection keeps its place in the remaining text.
TmTagResult TmUntag(std::string_view text, int start, int end);

}  // namespace pellum
