/*
 * Both conversions build a fresh text and return it with an adjusted selection. They walk forward
 * a whole Shift-JIS character at a time, because a trail byte can look like the start of another
 * character. Tagging either inserts both marks or returns its input unchanged; untagging drops
 * each mark it meets and shifts the selection edges as it goes.
 */
#include "components/pellum400/engine/tmTagConversion.h"

#include <algorithm>
#include <utility>

#include "platform/sjisChar.h"

namespace pellum {

namespace {

constexpr std::string_view kOpen = "<v>";
constexpr std::string_view kClose = "</v>";

// The length of the mark at pos, 0 when none starts there.
size_t MarkAt(std::string_view text, size_t pos) {
    for (std::string_view mark : {kOpen, kClose}) {
        // Near the end substr yields a shorter piece, which simply compares unequal; pos must not
        // exceed the text size.
        if (text.substr(pos, mark.size()) == mark) {
            return mark.size();
        }
    }
    return 0;
}

// True when pos is the first byte of a character (or the end).
bool OnCharacter(std::string_view text, size_t pos) {
    size_t at = 0;
    while (at < pos) {
        at += plat::SjisCharLength(text, at);
    }
    // A step that jumps past pos means pos lies inside a two-byte character.
    return at == pos;
}

}  // namespace

TmTagResult TmTagSelection(std::string_view text, int start, int end) {
    TmTagResult result{false, std::string(text), start, end};
    // The range tests come first, so the casts and character walks never see a negative or
    // oversized offset.
    if (start < 0 || end <= start || static_cast<size_t>(end) > text.size() ||
        !OnCharacter(text, static_cast<size_t>(start)) ||
        !OnCharacter(text, static_cast<size_t>(end))) {
        return result;
    }
    std::string_view selected =
        text.substr(static_cast<size_t>(start), static_cast<size_t>(end - start));
    for (size_t pos = 0; pos < selected.size(); pos += plat::SjisCharLength(selected, pos)) {
        if (MarkAt(selected, pos) != 0) {
            return result;
        }
    }
    result.text.clear();
    result.text.reserve(text.size() + kOpen.size() + kClose.size());
    result.text.append(text.substr(0, static_cast<size_t>(start)))
        .append(kOpen)
        .append(selected)
        .append(kClose)
        .append(text.substr(static_cast<size_t>(end)));
    result.changed = true;
    // Start stays before the opening mark: selecting [1, 2) in "abc" gives [1, 9).
    result.end = end + static_cast<int>(kOpen.size() + kClose.size());
    return result;
}

TmTagResult TmUntag(std::string_view text, int start, int end) {
    TmTagResult result{false, {}, start, end};
    result.text.reserve(text.size());
    for (size_t pos = 0; pos < text.size();) {
        size_t mark = MarkAt(text, pos);
        if (mark == 0) {
            size_t length = plat::SjisCharLength(text, pos);
            result.text.append(text.substr(pos, length));
            pos += length;
            continue;
        }
        // Each edge moves back by the part of the mark before it.
        for (auto [edge, original] :
             {std::pair{&result.start, start}, std::pair{&result.end, end}}) {
            // Compares original edges, since pos counts in the old text. Undoing that example, end
            // 9 loses 3, then 4, giving 2.
            if (original > static_cast<int>(pos)) {
                *edge -= std::min(original - static_cast<int>(pos), static_cast<int>(mark));
            }
        }
        result.changed = true;
        pos += mark;
    }
    return result;
}

}  // namespace pellum
