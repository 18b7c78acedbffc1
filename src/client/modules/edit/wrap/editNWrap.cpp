#include "client/modules/edit/wrap/editNWrap.h"

#include <algorithm>
#include <new>

#include "client/modules/edit/paint/editNCharCell.h"
#include "lib/segment/sjisClass.h"

namespace {
constexpr size_t kStep = 100;
constexpr uint16_t kVisible = 0x0800;
constexpr uint16_t kKindMask = 0xF000;
constexpr uint16_t kSingle = 0x0000;
constexpr uint16_t kBlank = 0x4000;  // a blank is shown (and delimits) as a space

// Closing punctuation that must not start a line (Shift-JIS): 、。，．・：；？！
// ゛゜ー and the closing quotes and brackets, and the half-width ｡｣､.
bool NeverStartsALine(const char* p, int bytes) {
    const auto first = static_cast<unsigned char>(p[0]);
    if (bytes == 1) {
        return first == 0xA1 || first == 0xA3 || first == 0xA4;
    }
    if (first != 0x81) {
        return false;
    }
    const auto second = static_cast<unsigned char>(p[1]);
    return (second >= 0x41 && second <= 0x4B) || second == 0x5B || second == 0x66 ||
           second == 0x68 || (second >= 0x6A && second <= 0x7A && second % 2 == 0);
}

}  // namespace

short CeditNWrap::Init(CeditNPainter* painter) {
    if (painter == nullptr) {
        return -1;
    }
    painter_ = painter;
    try {
        ends_.assign(kStep, 0);
    } catch (const std::bad_alloc&) {
        return -1000;
    }
    lines_ = 0;
    return 0;
}

void CeditNWrap::Clear() {
    std::fill(ends_.begin(), ends_.end(), 0);
    lines_ = 0;
}

int CeditNWrap::GetLineEnd(int k) const {
    return (k < 0 || k > lines_ || static_cast<size_t>(k) >= ends_.size()) ? 0 : ends_[k];
}

// Grows the table by a step while fewer than ten free entries remain beyond
// the one about to be written.
bool CeditNWrap::Store(int line, int offset) {
    try {
        while (static_cast<size_t>(line) + 10 >= ends_.size()) {
            ends_.resize(ends_.size() + kStep, 0);
        }
    } catch (const std::bad_alloc&) {
        Clear();
        return false;
    }
    ends_[line] = offset;
    return true;
}

int CeditNWrap::Compute(int japaneseSide, int width, const char* text, const uint16_t* attrs) {
    if (painter_ == nullptr) {
        return 0;
    }
    Clear();
    if (ends_.empty() && !Store(0, 0)) {
        return 0;
    }
    int line = 1;
    if (text == nullptr || attrs == nullptr) {
        lines_ = line;
        return line;
    }
    int i = 0;
    int w = 0;
    int lineStart = 0;
    int d = 0;  // remembered opportunity (0 = none) and the width up to it
    int e = 0;
    int pd = 0;  // the opportunity before the last character, and its width
    int pe = 0;
    bool prevDouble = false;
    bool seenVisible = false;
    while (text[i] != '\0') {
        const NCharCell cell = CharCellAt(*painter_, japaneseSide == 1, text, attrs, i);
        if (!cell.shown) {
            ++i;
            continue;
        }
        const uint16_t kind = attrs[i] & kKindMask;
        const bool isDouble = cell.bytes == 2;
        if (seenVisible && prevDouble != isDouble) {
            d = i;
            e = w;
        }
        // A closing mark goes to the next line with the character it closes.
        if (d == i && pd > lineStart && NeverStartsALine(text + i, cell.bytes)) {
            d = pd;
            e = pe;
        }
        const int cw = cell.width;
        // Break until the character fits: at the remembered opportunity,
        // then again just before the character when it still overflows. A
        // column narrower than the text's first character shows no text; a
        // later character wider than the column stands alone on its line.
        while (w + cw > width && !(i == lineStart && w == 0 && line > 1)) {
            if (line == 1 && w == 0) {
                Clear();
                lines_ = line;
                return line;
            }
            int end = i;
            int carried = 0;
            if (d > lineStart) {
                end = d;
                carried = w - e;
                while (end < i && (attrs[end] & kVisible) == 0) {
                    ++end;  // invisible bytes stay with the line they follow
                }
            }
            if (!Store(line, end)) {
                return 0;
            }
            ++line;
            lineStart = end;
            w = carried;
            d = 0;
            e = 0;
        }
        pd = d;
        pe = e;
        if (isDouble) {
            d = i + 2;
            e = w + cw;
        } else if ((kind == kSingle || kind == kBlank) &&
                   IsWordDelimiter(static_cast<unsigned char>(cell.glyph[0]), 0)) {
            d = i + 1;
            e = w + cw;
        }
        prevDouble = isDouble;
        seenVisible = true;
        w += cw;
        i += cell.bytes;
    }
    if (!Store(line, i)) {
        return 0;
    }
    lines_ = line;
    return line;
}
