#include "lib/segment/segFastScan.h"

namespace segfast {

namespace {

// The label recognizer never reads more of a line than this.
constexpr int32_t kLabelTextMax = 256;

inline bool IsLetter(char c) {
    return static_cast<unsigned char>((c | 0x20) - 'a') < 26;
}
bool IsWordEnd(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
bool IsBreak(char c) {
    return c == '\r' || c == '\n';
}

// The work-counting build counts the bytes these paths look at, as the
// tables' bytes are counted.
void Looked([[maybe_unused]] CSegScanState& s, [[maybe_unused]] const char* from,
            [[maybe_unused]] const char* to) {
#ifdef TOLVANE_SEG_COUNT_STEPS
    s.m_steps += static_cast<uint64_t>(to - from + 1);
#endif
}

const char* SkipLetters(const char* p, const char* end) {
    while (p < end && IsLetter(*p)) {
        ++p;
    }
    return p;
}

// Double-byte characters of Japanese running text: those that make up the
// runs the tables take whole, and full-width punctuation the tables take
// one by one. Sentence ends, the full-width period and bullets start rules
// of their own and are neither.
enum JKind : uint8_t { kOther, kRunChar, kLoneMark };

// Kinds by lead byte row (0 none, 1 kanji, 2 0x81, 3 0x82, 4 0x83) and
// trail byte.
struct JKindTable {
    uint8_t row[256] = {};
    uint8_t kind[5][256] = {};

    constexpr JKindTable() {
        for (int b = 0; b < 256; ++b) {
            row[b] = (b >= 0x88 && b <= 0x9f) || (b >= 0xe0 && b <= 0xea) ? 1 : 0;
        }
        row[0x81] = 2;
        row[0x82] = 3;
        row[0x83] = 4;
        for (int t = 0; t < 256; ++t) {
            bool trail = t >= 0x40 && t <= 0xfc && t != 0x7f;
            kind[1][t] = trail ? kRunChar : kOther;
            bool lone = t >= 0x41 && t <= 0xac && t != 0x42 && !(t >= 0x44 && t <= 0x49) &&
                        t != 0x63 && !(t >= 0x96 && t <= 0xa6);
            kind[2][t] = t == 0x5b ? kRunChar : (lone ? kLoneMark : kOther);
            bool run82 = (t >= 0x4f && t <= 0x58) || (t >= 0x60 && t <= 0x79) ||
                         (t >= 0x81 && t <= 0x9a) || (t >= 0x9f && t <= 0xf1);
            kind[3][t] = run82 ? kRunChar : kOther;
            kind[4][t] = t >= 0x40 && t <= 0x96 ? kRunChar : kOther;
        }
    }
};

constexpr JKindTable kJKinds;

inline JKind KindAt(const char* p) {
    auto lead = static_cast<unsigned char>(p[0]);
    auto trail = static_cast<unsigned char>(p[1]);
    return static_cast<JKind>(kJKinds.kind[kJKinds.row[lead]][trail]);
}

}  // namespace

int TabLine(CSegScanState& s, const char* p, const char* end) {
    if (p >= end || *p == '\x1b') {
        return -1;
    }
    const char* q = p;
    while (q < end && (*q == ' ' || *q == '\t')) {
        ++q;
    }
    int result = -1;
    if (q < end && IsBreak(*q)) {
        result = 0;
    } else if (q < end) {
        ++q;
        while (q < end && *q != '\t' && !IsBreak(*q)) {
            ++q;
        }
        if (q < end && *q != '\t') {
            result = 0;
        } else if (q < end) {
            ++q;
            while (q < end && *q == ' ') {
                ++q;
            }
            if (q < end) {
                result = *q == '\t' || IsBreak(*q) ? 0 : 1;
            }
        }
    }
    Looked(s, p, q);
    return result;
}

int32_t LabelText(CSegScanState& s, const char* p, const char* end, bool tabStops) {
    if (p >= end || *p == '\x1b') {
        return -1;
    }
    const char* limit = end - p > kLabelTextMax ? p + kLabelTextMax : end;
    const char* q = p;
    while (q < limit && !IsBreak(*q) && !(tabStops && *q == '\t')) {
        ++q;
    }
    Looked(s, p, q);
    if (q == p || (q == end && end - p < kLabelTextMax)) {
        return -1;
    }
    return static_cast<int32_t>(q - p);
}

int32_t EnglishBlank(const char* p, const char* end) {
    return end - p >= 2 && p[0] == ' ' && p[1] != ' ' ? 1 : 0;
}

int32_t JapaneseBlank(const char* p, const char* end) {
    if (end - p >= 2 && p[0] == ' ' && p[1] != ' ') {
        return 1;
    }
    bool ideographic = end - p >= 4 && p[0] == '\x81' && p[1] == '\x40';
    return ideographic && !(p[2] == '\x81' && p[3] == '\x40') ? 2 : 0;
}

int32_t EnglishWords(CSegScanState& s, const char* p, const char* end) {
    const char* q = SkipLetters(p, end);
    Looked(s, p, q);
    if (q == p || q >= end || !IsWordEnd(*q)) {
        return 0;
    }
    s.m_stats.AddWord(p, static_cast<int32_t>(q - p));
    // Further words after single spaces; a run ends with a word, so that a
    // blank before a sentence end stays a filler token of its own.
    while (end - q >= 2 && q[0] == ' ' && IsLetter(q[1])) {
        const char* word = q + 1;
        const char* next = SkipLetters(word, end);
        Looked(s, word, next);
        if (next >= end || !IsWordEnd(*next)) {
            break;
        }
        s.m_stats.AddBlank(1);
        s.m_stats.AddWord(word, static_cast<int32_t>(next - word));
        q = next;
    }
    return static_cast<int32_t>(q - p);
}

int32_t JapaneseRun(CSegScanState& s, const char* p, const char* end) {
    const char* q = p;
    while (end - q >= 2) {
        JKind kind = KindAt(q);
        if (kind == kLoneMark) {
            s.m_stats.AddJapanese(2);
            q += 2;
            continue;
        }
        if (kind != kRunChar) {
            break;
        }
        const char* r = q + 2;
        while (end - r >= 2 && KindAt(r) == kRunChar) {
            r += 2;
        }
        Looked(s, q, r);
        // The run's end must be seen whole, and full-width digits before a
        // colon may form a time.
        if (end - r < 2 || r[0] == ':' || (r[0] == '\x81' && r[1] == '\x46')) {
            break;
        }
        s.m_stats.AddJapanese(static_cast<int32_t>(r - q));
        q = r;
    }
    return static_cast<int32_t>(q - p);
}

}  // namespace segfast
