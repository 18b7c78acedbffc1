/*
 * Builds and measures text by its line ends, and picks the blanks that join two English texts; the
 * functions keep no state and can be called in any order.
 */
#include "client/modules/data/io/dataNIoText.h"

#include "platform/sjisChar.h"

std::string WithCrLf(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (size_t i = 0; i < text.size(); ++i) {
        // The look back at the input keeps an existing CR LF from becoming CR CR LF.
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) {
            out += '\r';
        }
        out += text[i];
    }
    return out;
}

std::string SourceJoint(std::string_view previous, std::string_view next) {
    if (next.empty() || next[0] == ' ' || next[0] == '\t' || next[0] == '\n' || next[0] == '\r') {
        return std::string();
    }
    if (plat::SjisEndsWithChar(previous, '.') || plat::SjisEndsWithChar(previous, '!') ||
        plat::SjisEndsWithChar(previous, '?')) {
        return "  ";
    }
    if (plat::SjisEndsWithChar(previous, ':') || plat::SjisEndsWithChar(previous, ';')) {
        return " ";
    }
    return std::string();
}

size_t CountLines(std::string_view text) {
    size_t count = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // A CR counts only when no LF follows: "a\r\nb" has one end, and the unended "b" makes the
        // result 2.
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) {
            ++count;
        }
    }
    return count + (!text.empty() && text.back() != '\n' && text.back() != '\r' ? 1 : 0);
}
