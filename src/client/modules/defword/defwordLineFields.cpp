/*
 * Cuts one line of text into headword, translation and display name, brings the first two within
 * the input rules, and turns outside text into Shift-JIS. Splitting applies none of those rules,
 * so a caller passes the two fields through the Fix functions afterwards. Both steps look at
 * Shift-JIS bytes, so text of unknown encoding goes through DefwordTextAsSjis first.
 */
#include "client/modules/defword/defwordLineFields.h"

#include <vector>

#include "client/modules/defword/defwordInputRules.h"
#include "platform/codePage.h"

namespace {

std::string TrimBlanks(std::string_view text) {
    size_t begin = 0;
    while (begin < text.size() && (text[begin] == ' ' || text[begin] == '\t')) {
        ++begin;
    }
    size_t end = text.size();
    while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t')) {
        --end;
    }
    return std::string(text.substr(begin, end - begin));
}

// The fields of a line in order. A comma field that starts with a quote runs
// to the closing quote; a doubled quote inside it is one quote.
std::vector<std::string> Fields(std::string_view line, char separator) {
    // A field is pushed before each return, so even an empty line yields one field and fields[0]
    // exists for SplitDefwordLine.
    std::vector<std::string> fields;
    size_t pos = 0;
    for (;;) {
        std::string field;
        size_t start = pos;
        while (start < line.size() && line[start] == ' ') {
            ++start;
        }
        // Example: "a ""b""", c gives a "b" and then c. Blanks inside the quotes are kept, text
        // between the closing quote and the next comma is dropped, and an unclosed quote runs to
        // the end of the line.
        if (separator == ',' && start < line.size() && line[start] == '"') {
            size_t at = start + 1;
            while (at < line.size()) {
                if (line[at] == '"') {
                    if (at + 1 < line.size() && line[at + 1] == '"') {
                        field.push_back('"');
                        at += 2;
                        continue;
                    }
                    ++at;
                    break;
                }
                field.push_back(line[at++]);
            }
            const size_t next = line.find(separator, at);
            fields.push_back(field);
            if (next == std::string_view::npos) {
                return fields;
            }
            pos = next + 1;
            continue;
        }
        // A byte search is enough, since neither TAB nor comma can be the second byte of a
        // Shift-JIS character. Without a further separator the count is huge and substr stops at
        // the end of the line.
        const size_t next = line.find(separator, pos);
        fields.push_back(TrimBlanks(line.substr(pos, next - pos)));
        if (next == std::string_view::npos) {
            return fields;
        }
        pos = next + 1;
    }
}

// True only for well-formed sequences with at least one multi-byte character; plain ASCII gives
// false, as its bytes need no conversion. Shift-JIS 82 A0 fails at once because 0x82 cannot lead,
// while E3 81 82 passes as one three-byte character.
bool IsUtf8(std::string_view text) {
    bool wide = false;
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        size_t length = 1;
        if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
        } else if (c >= 0xE0) {
            length = c <= 0xEF ? 3 : 0;
        } else if (c >= 0xC2) {
            length = 2;
        } else if (c >= 0x80) {
            length = 0;
        }
        if (length == 0 || i + length > text.size()) {
            return false;
        }
        for (size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
                return false;
            }
        }
        wide = wide || length > 1;
        i += length;
    }
    return wide;
}

}  // namespace

DdefwordLineFields SplitDefwordLine(std::string_view line, char separator) {
    const std::vector<std::string> fields = Fields(line, separator);
    DdefwordLineFields result;
    result.headword = fields[0];
    if (fields.size() > 1) {
        result.translation = fields[1];
    }
    std::string name;
    for (size_t i = 2; i < fields.size(); ++i) {
        if (i > 2) {
            name.push_back(' ');
        }
        name += fields[i];
    }
    // A quoted comma field can hold tabs, which would break a tab-separated row. The trim comes
    // after the joining, so empty trailing columns leave no blanks behind.
    for (char& c : name) {
        if (c == '\t') {
            c = ' ';
        }
    }
    result.semanticName = TrimBlanks(name);
    return result;
}

// Line breaks go first because widening katakana could turn a vertical tab into a line feed. The
// length comes last because widening adds bytes: 60 half-width ア become 120 bytes, which EJ cuts
// to 100.
void FixDefwordHeadword(std::string& headword, int direction) {
    const bool ej = direction == 0;
    CheckLineBreaks(headword, true);
    if (ej) {
        CheckLeadingSpace(headword, true);
        CheckEscapedBrackets(headword, true);
    }
    CheckHalfWidthKana(headword, true);
    CheckHeadwordLength(headword, true, ej);
}

void FixDefwordTranslation(std::string& translation, int direction) {
    CheckLineBreaks(translation, true);
    CheckHalfWidthKana(translation, true);
    CheckTranslationLength(translation, true, direction == 0);
}

std::string DefwordTextAsSjis(std::string_view text) {
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    if (text.starts_with(kBom)) {
        return plat::SjisFromUtf8(text.substr(kBom.size()));
    }
    return IsUtf8(text) ? plat::SjisFromUtf8(text) : std::string(text);
}
