/*
 * Turns a Shift-JIS text into display lines of limited width, counting bytes as columns. The text
 * is first split at its line ends. Consecutive lines that contain a tab are then collected and
 * padded as one table, while other lines go directly to wrapping. Both ways end in Wrap, which
 * appends to a single output list, so a collected table must be written out before the plain line
 * that follows it.
 */
#include "client/modules/gramcheck/gcExplainLayout.h"

#include <algorithm>
#include <string_view>

#include "platform/codePage.h"
#include "platform/sjisChar.h"

namespace {

// Characters that may not begin a line, and that may not end one.
const std::string& NoLineStart() {
    // Converted once, at the first call, because the texts to be compared are Shift-JIS.
    static const std::string text = plat::Sjis(
        "!).:;?]}、。，．：；？！゛゜ヽヾゝゞ々ー―‐’”）〕］｝〉》」』】°′″℃％"
        "ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ");
    return text;
}
const std::string& NoLineEnd() {
    static const std::string text = plat::Sjis("#$(@[{‘“（〔［｛〈《「『【￥＄￠￡＃＠§〒");
    return text;
}

// Whether the character at pos of text is one of the characters of set.
bool IsOneOf(std::string_view text, size_t pos, const std::string& set) {
    // Whole characters are compared, not bytes: the second byte of a double-byte character can
    // have the value of an ASCII mark such as "[" and would match wrongly.
    const size_t length = plat::SjisCharLength(text, pos);
    const std::string_view ch = text.substr(pos, length);
    for (size_t i = 0; i < set.size(); i += plat::SjisCharLength(set, i)) {
        if (std::string_view(set).substr(i, plat::SjisCharLength(set, i)) == ch) {
            return true;
        }
    }
    return false;
}

// The byte offsets at which each character of text starts.
std::vector<size_t> CharStarts(std::string_view text) {
    std::vector<size_t> starts;
    for (size_t pos = 0; pos < text.size(); pos += plat::SjisCharLength(text, pos)) {
        starts.push_back(pos);
    }
    return starts;
}

void Wrap(std::string_view line, size_t columns, std::vector<std::string>& out) {
    while (line.size() > columns) {
        const std::vector<size_t> starts = CharStarts(line);
        // The last character boundary within the width.
        size_t fit = 0;
        // With 8 columns and only double-byte characters the starts are 0, 2, 4, 6, 8 and so on,
        // so fit ends at 4 and the cut falls at byte 8.
        while (fit + 1 < starts.size() && starts[fit + 1] <= columns) {
            ++fit;
        }
        size_t cut = starts[fit];
        // The search includes the byte at the cut itself, so a word that exactly fills the width
        // stays whole: "checking text" at 8 columns finds the blank at 8 and gives "checking".
        const size_t blank = line.substr(0, cut + 1).find_last_of(' ');
        const size_t tailStart = blank == std::string_view::npos ? 0 : blank + 1;
        const std::string_view tail = line.substr(tailStart, cut > tailStart ? cut - tailStart : 0);
        const bool doubleByte = std::any_of(tail.begin(), tail.end(), [](char c) {
            return plat::IsSjisLeadByte(static_cast<unsigned char>(c));
        });
        // Double-byte text after the last blank may be broken between characters, so going back to
        // that blank would waste the line. A blank at 0 is no use either, as it would give an
        // empty line.
        if (doubleByte || blank == std::string_view::npos || blank == 0) {
            // Move back over characters that may not end or begin a line.
            size_t index = fit;
            // Stopping at 1 leaves at least one character on the line, so every round of the outer
            // loop shortens the text.
            while (index > 1 && (IsOneOf(line, starts[index], NoLineStart()) ||
                                 IsOneOf(line, starts[index - 1], NoLineEnd()))) {
                --index;
            }
            cut = starts[std::max<size_t>(index, 1)];
        } else {
            cut = blank;
        }
        out.emplace_back(line.substr(0, cut));
        line = line.substr(cut);
        while (!line.empty() && line.front() == ' ') {
            line.remove_prefix(1);
        }
    }
    // An empty line also arrives here and is kept, which preserves the blank lines between
    // paragraphs.
    out.emplace_back(line);
}

std::vector<std::string> Cells(const std::string& row) {
    std::vector<std::string> cells;
    size_t start = 0;
    // Empty cells count, so that later cells keep their column: "a", two tabs and "b" give three
    // cells.
    for (size_t tab = row.find('\t'); tab != std::string::npos; tab = row.find('\t', start)) {
        cells.push_back(row.substr(start, tab - start));
        start = tab + 1;
    }
    cells.push_back(row.substr(start));
    return cells;
}

// Lines up the cells of consecutive tab rows.
void AddTable(const std::vector<std::string>& rows, size_t columns, std::vector<std::string>& out) {
    std::vector<size_t> widths;
    for (const std::string& row : rows) {
        const std::vector<std::string> cells = Cells(row);
        widths.resize(std::max(widths.size(), cells.size()), 0);
        for (size_t i = 0; i < cells.size(); ++i) {
            widths[i] = std::max(widths[i], cells[i].size());
        }
    }
    // Adding the gaps back in the Wrap call gives columns again, unless the gaps alone fill the
    // width: 40 cells at 72 columns give 81.
    const size_t available = columns > 2 * widths.size() ? columns - 2 * widths.size() : 1;
    for (const std::string& row : rows) {
        const std::vector<std::string> cells = Cells(row);
        std::string line;
        for (size_t i = 0; i < cells.size(); ++i) {
            line += cells[i];
            if (i + 1 < cells.size()) {
                // Pads to the widest cell of the column plus two blanks: beside a cell of 5 bytes,
                // one of 3 gets 4 blanks. The first pass made widths[i] at least as large as each
                // cell, so the subtraction cannot wrap below zero.
                line += std::string(widths[i] - cells[i].size() + 2, ' ');
            }
        }
        Wrap(line, available + 2 * widths.size(), out);
    }
}

}  // namespace

std::vector<std::string> GcLayoutExplanation(const std::string& sjis, int columns) {
    const size_t width = static_cast<size_t>(std::max(columns, 8));
    std::vector<std::string> lines;
    std::string current;
    // The loop runs once more at pos == size to store the last line, so even an empty text yields
    // one line.
    for (size_t pos = 0; pos <= sjis.size();) {
        const size_t length = pos < sjis.size() ? plat::SjisCharLength(sjis, pos) : 1;
        const bool end = pos == sjis.size();
        const char c = end ? '\0' : sjis[pos];
        if (end || (length == 1 && (c == '\r' || c == '\n' || c == '\x01'))) {
            lines.push_back(current);
            current.clear();
            // CR LF is one line end; without this step each pair would add an empty line.
            if (!end && c == '\r' && pos + 1 < sjis.size() && sjis[pos + 1] == '\n') {
                ++pos;
            }
        } else {
            current.append(sjis, pos, length);
        }
        pos += length;
    }
    std::vector<std::string> out;
    std::vector<std::string> table;
    for (const std::string& line : lines) {
        if (line.find('\t') != std::string::npos) {
            table.push_back(line);
            continue;
        }
        if (!table.empty()) {
            AddTable(table, width, out);
            table.clear();
        }
        Wrap(line, width, out);
    }
    // A table that ends the text has no plain line after it to write it out.
    if (!table.empty()) {
        AddTable(table, width, out);
    }
    return out;
}
