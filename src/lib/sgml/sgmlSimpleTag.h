// A start or end tag that is a name alone ("<p>", "</p>"), the most common
// tag by far. The instance scanner takes it as one token instead of the
// three its rules would give (tag open, name, tag close), with the same
// effect on the parse.
#pragma once

#include <string_view>

namespace sgmltag {

struct SimpleTag {
    bool end = false;       // "</name>"
    std::string_view name;  // as written
    size_t length = 0;      // bytes of the whole tag
};

constexpr bool IsNameStart(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

constexpr bool IsNameChar(char c) {
    return IsNameStart(c) || (c >= '0' && c <= '9') || c == '.' || c == '-';
}

// The tag at the start of text when it is a simple one and ends before end.
inline bool ReadSimpleTag(const char* text, const char* end, SimpleTag* tag) {
    const char* at = text;
    if (at == end || *at++ != '<') {
        return false;
    }
    tag->end = at < end && *at == '/';
    at += tag->end ? 1 : 0;
    const char* name = at;
    if (at == end || !IsNameStart(*at)) {
        return false;
    }
    while (++at < end && IsNameChar(*at)) {
    }
    if (at == end || *at != '>') {
        return false;
    }
    tag->name = std::string_view(name, static_cast<size_t>(at - name));
    tag->length = static_cast<size_t>(at + 1 - text);
    return true;
}

}  // namespace sgmltag
