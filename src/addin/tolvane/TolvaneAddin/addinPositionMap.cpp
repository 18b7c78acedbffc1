/*
 * Lines up a text's Shift-JIS characters with document positions and byte offsets. Build fills
 * three parallel vectors with one entry per character, positions first from the spans and then
 * bytes from the text itself. The lookups read them by index or by binary search, which needs both
 * positions and bytes in ascending order.
 */
#include "addin/tolvane/TolvaneAddin/addinPositionMap.h"

#include <algorithm>

#include "platform/sjisChar.h"

void CaddinPositionMap::Clear() {
    charPosition_.clear();
    charEnd_.clear();
    charByte_.clear();
}

bool CaddinPositionMap::Build(CaddinTextApi& text, bool includeHidden) {
    Clear();
    end_ = text.End();
    text_ = text.Text(0, end_, includeHidden);
    int position = 0;
    for (const DaddinSpan& span : text.Spans(0, end_)) {
        // When hidden text is read, a hidden span is counted position by position like plain text.
        // A span that starts inside one already handled is skipped, which keeps charPosition_
        // ascending.
        if ((includeHidden && span.kind == EaddinSpanKind::kHidden) || span.start < position) {
            continue;
        }
        const int spanEnd = std::min(span.start + span.length, end_);
        // Every position before the span holds one character.
        for (int p = position; p < span.start; ++p) {
            charPosition_.push_back(p);
            charEnd_.push_back(p + 1);
            charByte_.push_back(0);
        }
        // All characters a span shows share its whole range. With plain text at 0 and 1 and a span
        // over 2 to 7 showing two characters, the starts are 0, 1, 2, 2 and the ends 1, 2, 7, 7.
        AddChars(span.shownText, span.start, spanEnd);
        position = spanEnd;
    }
    for (int p = position; p < end_; ++p) {
        charPosition_.push_back(p);
        charEnd_.push_back(p + 1);
        charByte_.push_back(0);
    }
    // The byte offsets come from the text itself; a text with another count
    // of characters than the positions account for is not the text the
    // spans describe.
    std::size_t byte = 0;
    for (std::size_t ch = 0; ch < charByte_.size(); ++ch) {
        if (byte >= text_.size()) {
            Clear();
            return false;
        }
        charByte_[ch] = byte;
        byte += plat::SjisCharLength(text_, byte);
    }
    if (byte != text_.size()) {
        Clear();
        return false;
    }
    return true;
}

void CaddinPositionMap::AddChars(const std::string& shown, int start, int end) {
    for (std::size_t i = 0; i < shown.size(); i += plat::SjisCharLength(shown, i)) {
        charPosition_.push_back(start);
        charEnd_.push_back(end);
        charByte_.push_back(0);
    }
}

int CaddinPositionMap::PositionOfChar(int ch) const {
    if (ch < 0) {
        return 0;
    }
    return ch < CharCount() ? charPosition_[static_cast<std::size_t>(ch)] : end_;
}

int CaddinPositionMap::EndOfChars(int first, int count) const {
    if (count <= 0) {
        return PositionOfChar(first);
    }
    // A count running past the table is cut to the last character. In the example in Build, first
    // 1 and count 2 end with character 2 and give 7, so a range that touches a span takes all of
    // it.
    const int last = std::min(first + count, CharCount()) - 1;
    return last < 0 ? 0 : charEnd_[static_cast<std::size_t>(last)];
}

int CaddinPositionMap::CharAtOrAfter(int position) const {
    return static_cast<int>(std::lower_bound(charPosition_.begin(), charPosition_.end(), position) -
                            charPosition_.begin());
}

std::size_t CaddinPositionMap::ByteOfChar(int ch) const {
    if (ch < 0) {
        return 0;
    }
    return ch < CharCount() ? charByte_[static_cast<std::size_t>(ch)] : text_.size();
}

int CaddinPositionMap::CharOfByte(std::size_t byte) const {
    if (byte >= text_.size()) {
        return CharCount();
    }
    // The character before the first one that starts after the byte holds it. With starts 0, 2 and
    // 3, byte 1 finds index 1 and gives character 0.
    const auto next = std::upper_bound(charByte_.begin(), charByte_.end(), byte);
    return std::max(0, static_cast<int>(next - charByte_.begin()) - 1);
}
