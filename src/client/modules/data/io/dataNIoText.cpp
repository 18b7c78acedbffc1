#include "client/modules/data/io/dataNIoText.h"

#include "platform/sjisChar.h"

std::string WithCrLf(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (size_t i = 0; i < text.size(); ++i) {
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
