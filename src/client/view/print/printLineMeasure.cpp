#include "client/view/print/printLineMeasure.h"

#include <string>

#include "platform/codePage.h"
#include "platform/sjisChar.h"

namespace {

bool IsDoubleByteAt(std::string_view text, size_t pos) {
    return pos + 1 < text.size() && plat::IsSjisLeadByte(static_cast<unsigned char>(text[pos])) &&
           plat::IsSjisTrailByte(static_cast<unsigned char>(text[pos + 1]));
}

// Japanese closing marks, small kana and the long-vowel mark, which a
// reader never expects at the start of a line.
bool NeverStartsALine(std::string_view text, size_t pos) {
    static const std::string kMarks = plat::Sjis(
        "、。，．・：；？！）］｝」』】〕〉》’”ー々ゝゞヽヾ"
        "ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ");
    if (!IsDoubleByteAt(text, pos)) {
        return false;
    }
    for (size_t at = 0; at + 1 < kMarks.size(); at += 2) {
        if (kMarks[at] == text[pos] && kMarks[at + 1] == text[pos + 1]) {
            return true;
        }
    }
    return false;
}

}  // namespace

int MeasurePrintLine(CprintMeasureApi& measure, std::string_view text, int width,
                     DprintLineFonts fonts) {
    const size_t size = text.size();
    size_t pos = 0;
    int lineWidth = 0;
    // The run of single bytes since the last space or double-byte
    // character on this line.
    size_t wordStart = 0;
    int wordWidth = 0;
    // Where the last double-byte character on the line starts, when it is
    // the last character; 0 otherwise.
    size_t lastDoubleStart = 0;
    bool full = false;
    while (pos < size) {
        const char c = text[pos];
        if (c == '\r') {
            return static_cast<int>(pos + (pos + 1 < size && text[pos + 1] == '\n' ? 2 : 1));
        }
        if (c == '\n') {
            return static_cast<int>(pos + 1);
        }
        if (IsDoubleByteAt(text, pos)) {
            const int w = measure.CharWidth(kPrintFontJapanese, text.data() + pos, 2);
            if (lineWidth + w >= width) {
                full = true;
                break;
            }
            lineWidth += w;
            lastDoubleStart = pos;
            pos += 2;
            wordStart = pos;
            wordWidth = 0;
            continue;
        }
        lastDoubleStart = 0;
        const int w = measure.CharWidth(fonts.singleByteFont, text.data() + pos, 1);
        if (lineWidth + w >= width) {
            full = true;
            break;
        }
        lineWidth += w;
        ++pos;
        if (c == ' ') {
            wordStart = pos;
            wordWidth = 0;
        } else {
            wordWidth += w;
        }
    }
    if (!full) {
        return static_cast<int>(pos);
    }
    // Spaces at the break end this line instead of indenting the next.
    if (text[pos] == ' ') {
        while (pos < size && text[pos] == ' ') {
            ++pos;
        }
        return static_cast<int>(pos);
    }
    // A closing mark takes the character before it to the next line.
    if (NeverStartsALine(text, pos) && lastDoubleStart > 0) {
        return static_cast<int>(lastDoubleStart);
    }
    if (wordWidth == 0) {
        return static_cast<int>(pos);
    }
    // The line was cut inside a word: measure the word's rest, and move the
    // whole word down when it fits on a line of its own.
    int restWidth = 0;
    size_t rest = pos;
    while (rest < size) {
        const unsigned char c = static_cast<unsigned char>(text[rest]);
        if (c == ' ' || c == '\r' || c == '\n' || plat::IsSjisLeadByte(c)) {
            break;
        }
        const int w = measure.CharWidth(fonts.singleByteFont, text.data() + rest, 1);
        if (restWidth + w >= width) {
            break;
        }
        restWidth += w;
        ++rest;
    }
    if (rest > pos && wordStart > 0 && wordWidth + restWidth < width) {
        return static_cast<int>(wordStart);
    }
    return static_cast<int>(pos);
}
