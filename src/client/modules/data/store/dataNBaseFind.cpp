// Plain and regular-expression search over one side of the sentences.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "client/modules/data/store/dataNBase.h"
#include "client/modules/data/store/findRegExp.h"
#include "lib/segment/sjisClass.h"

namespace {

constexpr int kForward = 0x02;
constexpr int kMatchCase = 0x04;
constexpr int kRegExp = 0x10;
constexpr int kWholeWord = 0x20;

// A byte as it takes part in a plain comparison: its folded value, with its
// kind (1 lead, 2 trail, 0 other) above it, so a lead byte never equals a
// trail byte of the same value.
uint16_t Unit(unsigned char value, int kind) {
    return static_cast<uint16_t>(value | (kind << 8));
}

unsigned char Fold(unsigned char c, bool matchCase) {
    return (!matchCase && c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 'a' + 'A') : c;
}

std::vector<uint16_t> PreparePattern(const char* text, bool matchCase) {
    std::vector<uint16_t> out;
    for (size_t i = 0; text[i] != '\0'; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (IsSjisLeadByte(c) && text[i + 1] != '\0') {
            out.push_back(Unit(c, 1));
            out.push_back(Unit(static_cast<unsigned char>(text[++i]), 2));
        } else if (IsBlankChar(c)) {
            out.push_back(Unit(' ', 0));  // any blank matches any visible blank
        } else {
            out.push_back(Unit(Fold(c, matchCase), 0));
        }
    }
    return out;
}

// The comparable units of a side between two bytes, with the byte offset of
// each unit.
void SentenceUnits(const NSideView& v, int from, int to, bool countAll, bool matchCase,
                   std::vector<uint16_t>& units, std::vector<int>& bytes) {
    units.clear();
    bytes.clear();
    for (int i = std::max(from, 0); i < std::min(to, v.length); ++i) {
        const uint16_t a = v.attrs[i];
        if (!countAll && !nattr::IsVisibleChar(a)) {
            continue;
        }
        const unsigned char c = static_cast<unsigned char>(v.text[i]);
        const uint16_t cls = a & nattr::kClassMask;
        uint16_t unit;
        if (cls == nattr::kBlank) {
            unit = Unit(' ', 0);
        } else if (cls == nattr::kLead) {
            unit = Unit(c, 1);
        } else if (cls == nattr::kTrail) {
            unit = Unit(c, 2);
        } else if (cls == nattr::kAscii) {
            unit = Unit(Fold(c, matchCase), 0);
        } else {
            unit = Unit(c, 0);
        }
        units.push_back(unit);
        bytes.push_back(i);
    }
}

// Position of a byte: visible bytes before it, or the byte itself in mode 0.
int PositionOf(const NSideView& v, int byte, bool countAll) {
    if (countAll) {
        return byte;
    }
    int n = 0;
    for (int i = 0; i < std::min(byte, v.length); ++i) {
        if (nattr::IsVisibleChar(v.attrs[i])) {
            ++n;
        }
    }
    return n;
}

// The text a regular expression sees from a byte on, with the byte of each
// of its bytes.
void RegExpText(const NSideView& v, int from, int to, bool countAll, std::string& text,
                std::vector<int>& bytes) {
    text.clear();
    bytes.clear();
    for (int i = std::max(from, 0); i < std::min(to, v.length); ++i) {
        const uint16_t a = v.attrs[i];
        if (!countAll && !nattr::IsVisibleChar(a)) {
            continue;
        }
        const bool blank = (a & nattr::kClassMask) == nattr::kBlank;
        text.push_back(blank && !countAll ? ' ' : v.text[i]);
        bytes.push_back(i);
    }
    bytes.push_back(std::min(to, v.length));
}

// The word class of the character at byte i, 0 when it is no word
// character. English words are runs of letters, digits and underscores;
// Japanese text has no spaces, so a word ends where the kind of character
// changes (kanji, hiragana, katakana) or at a symbol.
int WordClassAt(const NSideView& v, int i) {
    const uint16_t cls = v.attrs[i] & nattr::kClassMask;
    const unsigned char c = static_cast<unsigned char>(v.text[i]);
    if (cls == nattr::kLead && i + 1 < v.length) {
        const int kind = GetJaCharKind(v.text + i);
        return kind > 0 ? 10 + kind : 0;
    }
    if (cls == nattr::kHalfKana) {
        return 2;
    }
    return cls == nattr::kAscii && (std::isalnum(c) != 0 || c == '_') ? 1 : 0;
}

// The first byte of the visible character before byte i, -1 when none.
int VisibleCharBefore(const NSideView& v, int i) {
    int k = std::min(i, v.length) - 1;
    while (k >= 0 && !nattr::IsVisibleChar(v.attrs[k])) {
        --k;
    }
    if (k > 0 && (v.attrs[k] & nattr::kClassMask) == nattr::kTrail) {
        --k;
    }
    return k;
}

// The first visible byte at or after i, -1 when none.
int VisibleCharFrom(const NSideView& v, int i) {
    for (int k = std::max(i, 0); k < v.length; ++k) {
        if (nattr::IsVisibleChar(v.attrs[k])) {
            return k;
        }
    }
    return -1;
}

// True when the match [start, end) begins and ends at word boundaries: the
// characters on either side of each end are not of one word class.
bool IsWholeWord(const NSideView& v, int start, int end) {
    const int last = VisibleCharBefore(v, end);
    const int before = VisibleCharBefore(v, start);
    const int after = VisibleCharFrom(v, end);
    const int first = WordClassAt(v, start);
    const int tail = last >= 0 ? WordClassAt(v, last) : 0;
    return !(first != 0 && before >= 0 && WordClassAt(v, before) == first) &&
           !(tail != 0 && after >= 0 && WordClassAt(v, after) == tail);
}

}  // namespace

int CdataNBase::Find(int* address, int* position, nstore::Side side, nstore::ListMode mode,
                     const char* text, int flags) {
    if (address == nullptr || position == nullptr || text == nullptr || *text == '\0' ||
        list_ == nullptr) {
        return 0;
    }
    const bool countAll = mode == nstore::ListMode::kElements;
    const bool matchCase = (flags & kMatchCase) != 0;
    const bool forward = (flags & kForward) != 0;
    const bool regExp = (flags & kRegExp) != 0;
    const bool wholeWord = (flags & kWholeWord) != 0;
    const int startIndex = IndexOfAddress(*address, mode);
    if (startIndex == 0) {
        return 0;
    }
    const NSideView startView = ViewAt(startIndex, side);
    if (startView.text == nullptr || startView.attrs == nullptr) {
        return 0;
    }
    const int last =
        mode == nstore::ListMode::kSentences ? list_->GetSentCount() : list_->GetCount();

    std::vector<uint16_t> pattern;
    CfindRegExp regex(msg_);
    try {
        if (regExp) {
            regex.Create();
            regex.SetPattern(text);
            regex.SetIgnoreCase(!matchCase);
        } else {
            pattern = PreparePattern(text, matchCase);
        }
    } catch (const std::bad_alloc&) {
        return -1000;
    }
    auto notFound = [&]() {
        if (forward) {
            *address = last;
            const int index = IndexOfAddress(last, mode);
            *position = index > 0 ? NVisibleLength(ViewAt(index, side), countAll) : 0;
        } else {
            *address = 1;
            *position = 0;
        }
        return 0;
    };
    if (regExp && regex.Check(text) == 0) {
        return notFound();
    }

    std::vector<uint16_t> units;
    std::vector<int> bytes;
    std::string reText;
    try {
        int a = *address;
        bool first = true;
        while (a >= 1 && a <= last) {
            const int index = first ? startIndex : IndexOfAddress(a, mode);
            const NSideView v = ViewAt(index, side);
            if (index > 0 && v.attrs != nullptr) {
                int from = 0;
                int to = v.length;
                if (first) {
                    const int p = std::max(*position, 0);
                    const int b =
                        countAll ? std::min(p, v.length) : NCharToByte(v, p, forward ? 2 : 3);
                    (forward ? from : to) = b;
                }
                int matchByte = -1;
                int matchEnd = -1;
                if (regExp) {
                    // Backwards, the whole sentence is matched (so anchors
                    // keep their meaning) and the last match ending at the
                    // start position is taken.
                    RegExpText(v, from, forward ? to : v.length, countAll, reText, bytes);
                    int limit = INT32_MAX;
                    if (!forward) {
                        limit = 0;
                        for (size_t i = 0; i < reText.size() && bytes[i] < to;
                             i += plat::SjisCharLength(reText, i)) {
                            ++limit;
                        }
                    }
                    int cp = 0;
                    int cl = 0;
                    bool hit = forward ? regex.Find(reText, &cp, &cl)
                                       : regex.FindLast(reText, limit, &cp, &cl);
                    while (hit) {
                        const int b0 = static_cast<int>(plat::SjisCharsToBytes(reText, cp));
                        const int b1 = static_cast<int>(plat::SjisCharsToBytes(reText, cp + cl));
                        const int start = bytes[b0];
                        const int end = b1 > 0 ? bytes[b1 - 1] + 1 : start;
                        if (cl > 0 && (!wholeWord || IsWholeWord(v, start, end))) {
                            matchByte = start;
                            matchEnd = end;
                            break;
                        }
                        if (!wholeWord) {
                            break;
                        }
                        // Try the next candidate past (or before) this one.
                        hit = forward ? regex.Find(reText, &cp, &cl, cp + 1)
                                      : (cp + cl - 1 > 0 &&
                                         regex.FindLast(reText, cp + cl - 1, &cp, &cl));
                    }
                } else {
                    SentenceUnits(v, from, to, countAll, matchCase, units, bytes);
                    auto first = units.begin();
                    auto last = units.end();
                    while (first < last) {
                        auto it = forward
                                      ? std::search(first, last, pattern.begin(), pattern.end())
                                      : std::find_end(first, last, pattern.begin(), pattern.end());
                        if (it == last) {
                            break;
                        }
                        const size_t k = static_cast<size_t>(it - units.begin());
                        const int start = bytes[k];
                        const int end = bytes[k + pattern.size() - 1] + 1;
                        if (!wholeWord || IsWholeWord(v, start, end)) {
                            matchByte = start;
                            matchEnd = end;
                            break;
                        }
                        // Go on one unit past (or before the end of) this one.
                        (forward ? first : last) =
                            forward ? it + 1 : it + static_cast<std::ptrdiff_t>(pattern.size()) - 1;
                    }
                }
                if (matchByte >= 0) {
                    *address = a;
                    *position = PositionOf(v, matchByte, countAll);
                    const int length = PositionOf(v, matchEnd, countAll) - *position;
                    return std::max(length, 1);
                }
            }
            first = false;
            a += forward ? 1 : -1;
        }
    } catch (const std::bad_alloc&) {
        return -1000;
    }
    return notFound();
}

int CdataNBase::MatchRegExp(const char* pattern, const char* text, int flags) {
    if (pattern == nullptr || text == nullptr) {
        return 0;
    }
    CfindRegExp regex(msg_);
    if (!regex.Create()) {
        return 0;
    }
    regex.SetPattern(pattern);
    regex.SetIgnoreCase((flags & kMatchCase) == 0);
    return regex.Test(text);
}
