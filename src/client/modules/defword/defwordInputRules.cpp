#include "client/modules/defword/defwordInputRules.h"

#include <algorithm>
#include <string_view>

#include "lib/segment/sjisClass.h"
#include "lib/segment/sjisNormalize.h"
#include "platform/sjisChar.h"

namespace {

constexpr unsigned char kIdeographicSpace[] = {0x81, 0x40};

// 0xA0 has no character in the code page: it is no katakana to widen.
bool IsHalfKanaByte(unsigned char c) {
    return c >= 0xA1 && c <= 0xDF;
}

// The bytes of the whole characters that fit in limit units, where each
// character counts as countOf(its length in bytes).
template <typename Count>
size_t FittingBytes(const std::string& text, size_t limit, Count countOf) {
    size_t pos = 0;
    size_t used = 0;
    while (pos < text.size()) {
        const size_t length = plat::SjisCharLength(text, pos);
        if (used + countOf(length) > limit) {
            break;
        }
        used += countOf(length);
        pos += length;
    }
    return pos;
}

bool CutTo(std::string& text, bool fix, size_t limit, bool byBytes) {
    const size_t keep = byBytes ? FittingBytes(text, limit, [](size_t length) { return length; })
                                : FittingBytes(text, limit, [](size_t) { return size_t{1}; });
    if (keep == text.size()) {
        return true;
    }
    if (fix) {
        text.resize(keep);
    }
    return false;
}

}  // namespace

bool CheckHalfWidthKana(std::string& text, bool fix) {
    bool found = false;
    for (size_t pos = 0; pos < text.size(); pos += plat::SjisCharLength(text, pos)) {
        if (plat::SjisCharLength(text, pos) == 1 &&
            IsHalfKanaByte(static_cast<unsigned char>(text[pos]))) {
            found = true;
            break;
        }
    }
    if (found && fix) {
        NormalizeSjisString(text);
    }
    return !found;
}

bool CheckEscapedBrackets(std::string& text, bool fix) {
    bool clean = true;
    // One pass per bracket, bar first; a backslash that is the second byte of
    // a double-byte character escapes nothing.
    for (char bracket : {'|', '[', ']', '{', '}'}) {
        size_t pos = 0;
        while (pos < text.size()) {
            const size_t length = plat::SjisCharLength(text, pos);
            if (length == 1 && text[pos] == '\\' && pos + 1 < text.size() &&
                text[pos + 1] == bracket) {
                clean = false;
                if (!fix) {
                    return false;
                }
                text.erase(pos, 2);
                continue;
            }
            pos += length;
        }
    }
    return clean;
}

bool CheckLeadingSpace(std::string& text, bool fix) {
    const std::string_view space(reinterpret_cast<const char*>(kIdeographicSpace), 2);
    const bool clean = text.empty() || (text[0] != ' ' && !text.starts_with(space));
    if (!clean && fix) {
        size_t spaces = 0;
        while (spaces < text.size()) {
            if (text[spaces] == ' ') {
                spaces += 1;
            } else if (text.compare(spaces, 2, space) == 0) {
                spaces += 2;
            } else {
                break;
            }
        }
        text.erase(0, spaces);
    }
    return clean;
}

bool CheckTranslationLength(std::string& text, bool fix, bool ej) {
    return CutTo(text, fix, ej ? 100 : 200, true);
}

bool CheckHeadwordLength(std::string& text, bool fix, bool ej) {
    return CutTo(text, fix, ej ? 100 : 50, ej);
}

bool CheckLineBreaks(std::string& text, bool fix) {
    // A vertical tab or form feed (a word processor's manual line break) is
    // one too: the half-width katakana fix turns it into a line feed.
    const auto breaks = [](char c) {
        return c == '\0' || IsLineBreakChar(static_cast<unsigned char>(c));
    };
    const bool clean = std::none_of(text.begin(), text.end(), breaks);
    if (!clean && fix) {
        std::erase_if(text, breaks);
    }
    return clean;
}
