/*
 * Converts between one text with line ends and a list of strings, one string per line.
 */
#include "client/modules/find/findLines.h"

void SplitLines(const std::string& text, std::vector<std::string>* out) {
    if (text.find('\n') == std::string::npos) {
        out->push_back(text);
        return;
    }
    // Empty lines inside the text are kept as empty strings: "a\r\n\r\nb\n" gives "a", "" and "b".
    size_t from = 0;
    for (size_t feed = text.find('\n'); feed != std::string::npos; feed = text.find('\n', from)) {
        size_t end = feed;
        // The comparison with from keeps the look-back inside the current piece; on an empty first
        // line there is no character before the feed.
        if (end > from && text[end - 1] == '\r') {
            --end;
        }
        out->push_back(text.substr(from, end - from));
        from = feed + 1;
    }
    if (from < text.size()) {
        out->push_back(text.substr(from));
    }
}

int JoinLines(const std::vector<std::string>& strings, std::string* out) {
    if (strings.empty()) {
        return 0;
    }
    out->clear();
    for (size_t i = 0; i < strings.size(); ++i) {
        if (i > 0) {
            *out += "\r\n";
        }
        *out += strings[i];
    }
    return static_cast<int>(strings.size());
}
