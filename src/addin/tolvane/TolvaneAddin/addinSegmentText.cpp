/*
 * Writes and takes apart bilingual segments as plain byte strings, without touching the document.
 * The searches and the cutting functions step through the text by whole characters, and their
 * offsets are bytes. Document positions are counted in characters instead, so callers convert with
 * SjisCharCount or a position map.
 */
#include "addin/tolvane/TolvaneAddin/addinSegmentText.h"

#include "platform/sjisChar.h"

std::size_t FindSjis(std::string_view text, std::string_view needle, std::size_t from) {
    // The walk starts at 0 even when from is larger, because character boundaries are only known
    // by stepping from the start. A from in the middle of a double-byte character therefore
    // matches no earlier than the next character.
    for (std::size_t i = 0; i < text.size(); i += plat::SjisCharLength(text, i)) {
        if (i >= from && text.substr(i, needle.size()) == needle) {
            return i;
        }
    }
    return std::string_view::npos;
}

std::size_t FindLastSjis(std::string_view text, std::string_view needle, std::size_t before) {
    std::size_t last = std::string_view::npos;
    // Only the start of the needle has to lie before the limit; its end may reach past it.
    for (std::size_t i = 0; i < text.size() && i < before; i += plat::SjisCharLength(text, i)) {
        if (text.substr(i, needle.size()) == needle) {
            last = i;
        }
    }
    return last;
}

std::string BuildSegment(std::string_view source, std::string_view target) {
    std::string segment;
    // The 13 bytes are the three markers: 3 + 7 + 3.
    segment.reserve(source.size() + target.size() + 13);
    segment.append(kSegmentOpen).append(source).append(kSegmentSeparator);
    segment.append(target).append(kSegmentClose);
    return segment;
}

std::string StripToTarget(std::string_view text) {
    if (FindSjis(text, kSegmentOpen) == std::string_view::npos) {
        return std::string(text);
    }
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::string_view rest = text.substr(i);
        // An opening marker skips on past its separator, source included; without a separator only
        // the marker itself goes. "{0>A<}100{>B<0}C" gives "BC". Once the text has an opening
        // marker, stray separators and closing markers are dropped too.
        if (rest.starts_with(kSegmentOpen)) {
            const std::size_t separator = FindSjis(text, kSegmentSeparator, i);
            i = separator == std::string_view::npos ? i + kSegmentOpen.size()
                                                    : separator + kSegmentSeparator.size();
        } else if (rest.starts_with(kSegmentSeparator)) {
            i += kSegmentSeparator.size();
        } else if (rest.starts_with(kSegmentClose)) {
            i += kSegmentClose.size();
        } else {
            const std::size_t length = plat::SjisCharLength(text, i);
            out.append(text.substr(i, length));
            i += length;
        }
    }
    return out;
}

std::string ExtractSource(std::string_view text) {
    const std::size_t open = FindSjis(text, kSegmentOpen);
    if (open == std::string_view::npos) {
        return {};
    }
    const std::size_t start = open + kSegmentOpen.size();
    // Without a separator the source runs to the end of the text.
    const std::size_t separator = FindSjis(text, kSegmentSeparator, start);
    return std::string(text.substr(
        start, separator == std::string_view::npos ? std::string_view::npos : separator - start));
}

bool IsInsideSegment(std::string_view following) {
    const std::size_t close = FindSjis(following, kSegmentClose);
    if (close == std::string_view::npos) {
        return false;
    }
    // A closing marker found first means that its opening one stands before the position.
    const std::size_t open = FindSjis(following, kSegmentOpen);
    return open == std::string_view::npos || close < open;
}

std::string TrimTrailingWhite(std::string_view text) {
    std::size_t end = text.size();
    // White space is single-byte and never a trail byte.
    while (end > 0 && (text[end - 1] == ' ' || text[end - 1] == '\t' || text[end - 1] == '\r' ||
                       text[end - 1] == '\n' || text[end - 1] == '\v')) {
        --end;
    }
    return std::string(text.substr(0, end));
}

int SjisCharCount(std::string_view text) {
    return static_cast<int>(plat::SjisBytesToChars(text, text.size()));
}

std::string SjisPrefix(std::string_view text, std::size_t maxBytes) {
    std::size_t end = 0;
    while (end < text.size()) {
        const std::size_t next = end + plat::SjisCharLength(text, end);
        // With maxBytes 3 and two double-byte characters, the second would end at 4, so the result
        // is 2 bytes long.
        if (next > maxBytes) {
            break;
        }
        end = next;
    }
    return std::string(text.substr(0, end));
}
