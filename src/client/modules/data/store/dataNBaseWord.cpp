// Word boundaries in a side of a sentence.
#include <algorithm>

#include "client/modules/data/store/dataNBase.h"
#include "client/modules/data/store/dataNCharCount.h"
#include "lib/segment/sjisClass.h"

namespace {

// Kind of a character for word runs: 0 single-byte, then the Japanese kinds
// katakana (1), hiragana (2) and any other double-byte character (3).
int RunKind(const NSideView& v, int b) {
    // A lead byte with no second byte left in the side counts as single-byte, so GetJaCharKind is
    // handed a whole character.
    if ((v.attrs[b] & nattr::kClassMask) != nattr::kLead || b + 1 >= v.length) {
        return 0;
    }
    const int k = GetJaCharKind(v.text + b);
    return (k == 1 || k == 2) ? k : 3;
}

int CharLength(const NSideView& v, int b) {
    return ((v.attrs[b] & nattr::kClassMask) == nattr::kLead && b + 1 < v.length) ? 2 : 1;
}

// Start of the character that ends just before byte b.
int PrevChar(const NSideView& v, int b) {
    // Stepping back by the trail byte's class keeps a backward walk on character starts: from 6,
    // with a trail byte at 5, it lands on 4.
    if (b >= 2 && (v.attrs[b - 1] & nattr::kClassMask) == nattr::kTrail) {
        return b - 2;
    }
    return b - 1;
}

}  // namespace

// Bit 0x8000 of direction asks for the start of the word, anything else for its end. The result is
// in the same unit as position, -1 when the address has no index in this mode and 0 when the side
// is empty.
int CdataNBase::FindWordBound(int address, nstore::Side side, int position, int direction,
                              nstore::ListMode mode, nstore::CharCount count, int quoteStop,
                              int skipToWord) {
    const bool chars = count == nstore::CharCount::kVisible;
    const int index = IndexOfAddress(address, mode);
    if (index == 0) {
        return -1;
    }
    const NSideView v = ViewAt(index, side);
    if (v.attrs == nullptr || v.length == 0) {
        return 0;
    }
    const uint16_t bracketMode = quoteStop == 1 ? 1 : 0;
    auto skipped = [&](int b) { return chars && !nattr::IsVisibleChar(v.attrs[b]); };
    auto isBlank = [&](int b) { return (v.attrs[b] & nattr::kClassMask) == nattr::kBlank; };
    auto isDelimiter = [&](int b) {
        return RunKind(v, b) == 0 &&
               IsWordDelimiter(static_cast<unsigned char>(v.text[b]), bracketMode);
    };
    auto isQuote = [&](int b) { return quoteStop == 1 && v.text[b] == '"'; };
    int b = chars ? NCharToByte(v, position, 2) : std::clamp(position, 0, v.length);
    if (b > 0 && b < v.length && (v.attrs[b] & nattr::kClassMask) == nattr::kTrail) {
        --b;  // a position inside a double-byte character means the character
    }
    int result = 0;
    if (direction & 0x8000) {
        // The character at the position starts the run; blanks and
        // delimiters before it end the word.
        int run = -1;
        // At the end of the side no character starts the run, so first lets the walk step over one
        // blank or delimiter: "abc " from 4 gives 0, while from 3 in "abc def" the walk also
        // reaches 0 because the blank there sets no run.
        bool first = b >= v.length;
        if (b < v.length && !isBlank(b) && !isDelimiter(b) && !skipped(b)) {
            run = RunKind(v, b);
        }
        int j = b;
        while (j > 0) {
            const int c = PrevChar(v, j);
            // Hidden bytes neither end the run nor change its kind, so markup inside a word does
            // not split it.
            if (skipped(c)) {
                j = c;
                continue;
            }
            if (isQuote(c)) {
                break;
            }
            const int kind = RunKind(v, c);
            if (!first && (isBlank(c) || isDelimiter(c))) {
                break;
            }
            // A change of kind ends the word: from a hiragana character at byte 4 with katakana at
            // 2, the result stays 4.
            if (run >= 0 && kind != run && !(first && (isBlank(c) || isDelimiter(c)))) {
                break;
            }
            if (!(isBlank(c) || isDelimiter(c))) {
                run = kind;
            }
            first = false;
            j = c;
        }
        result = j;
    } else {
        int j = b;
        // The character at the position is passed untested, so an opening quote there does not
        // stop the search at once: in "ab" with its quotes, position 0 gives 3, the closing quote.
        if (quoteStop == 1 && j < v.length) {
            j += CharLength(v, j);
        }
        int run = -1;
        while (j < v.length) {
            if (skipped(j)) {
                ++j;
                continue;
            }
            if (isQuote(j) || isBlank(j) || isDelimiter(j)) {
                break;
            }
            const int kind = RunKind(v, j);
            if (run >= 0 && kind != run) {
                break;
            }
            run = kind;
            j += CharLength(v, j);
        }
        // Moves on from the word's end to the next word: "abc  def" with two blanks goes from 3 to
        // 5. Double-byte characters whose GetJaCharKind is 0 are passed over like blanks.
        if (skipToWord == 1) {
            while (j < v.length) {
                if (!skipped(j)) {
                    const int kind = RunKind(v, j);
                    if (kind == 0 && !isBlank(j) && !isDelimiter(j)) {
                        break;
                    }
                    if (kind != 0 && GetJaCharKind(v.text + j) != 0) {
                        break;
                    }
                }
                j += CharLength(v, j);
            }
        }
        result = std::min(j, v.length);
    }
    return chars ? NByteToChar(v, result) : result;
}

int CdataNBase::FindWordBoundQuoted(int address, nstore::Side side, int position, int direction,
                                    nstore::ListMode mode, nstore::CharCount count) {
    return FindWordBound(address, side, position, direction, mode, count, 1, 0);
}
