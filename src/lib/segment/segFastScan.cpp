#include "lib/segment/segFastScan.h"

#include <algorithm>

#include "lib/segment/segFlags.h"

using namespace segflag;

namespace segfast {

namespace {

// The label recognizer never reads more of a line than this.
constexpr int32_t kLabelTextMax = 256;

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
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

// Double-byte characters of Japanese running text.
enum class JKind { kOther, kRunChar, kLoneMark };

JKind Kind(unsigned char lead, unsigned char trail) {
    bool trailOk = trail >= 0x40 && trail <= 0xfc && trail != 0x7f;
    if (lead == 0x82) {
        bool run = (trail >= 0x4f && trail <= 0x58) || (trail >= 0x60 && trail <= 0x79) ||
                   (trail >= 0x81 && trail <= 0x9a) || (trail >= 0x9f && trail <= 0xf1);
        return run ? JKind::kRunChar : JKind::kOther;
    }
    if (lead == 0x83) {
        return trail >= 0x40 && trail <= 0x96 ? JKind::kRunChar : JKind::kOther;
    }
    if ((lead >= 0x88 && lead <= 0x9f) || (lead >= 0xe0 && lead <= 0xea)) {
        return trailOk ? JKind::kRunChar : JKind::kOther;
    }
    if (lead != 0x81) {
        return JKind::kOther;
    }
    if (trail == 0x5b) {
        return JKind::kRunChar;
    }
    // Full-width punctuation the tables take one by one; sentence ends,
    // the full-width period and bullets start rules of their own.
    if (trail < 0x41 || trail > 0xac || trail == 0x42 || (trail >= 0x44 && trail <= 0x49) ||
        trail == 0x63 || (trail >= 0x96 && trail <= 0xa6)) {
        return JKind::kOther;
    }
    return JKind::kLoneMark;
}

JKind KindAt(const char* p) {
    return Kind(static_cast<unsigned char>(p[0]), static_cast<unsigned char>(p[1]));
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
    s.m_stats.Add(kWord, p, static_cast<int32_t>(q - p));
    // Further words after single spaces; a run ends with a word, so that a
    // blank before a sentence end stays a filler token of its own.
    while (end - q >= 2 && q[0] == ' ' && IsLetter(q[1])) {
        const char* word = q + 1;
        const char* next = SkipLetters(word, end);
        Looked(s, word, next);
        if (next >= end || !IsWordEnd(*next)) {
            break;
        }
        s.m_stats.Add(kBlank, q, 1);
        s.m_stats.Add(kWord, word, static_cast<int32_t>(next - word));
        q = next;
    }
    return static_cast<int32_t>(q - p);
}

int32_t JapaneseRun(CSegScanState& s, const char* p, const char* end) {
    const char* q = p;
    while (end - q >= 2) {
        JKind kind = KindAt(q);
        if (kind == JKind::kLoneMark) {
            s.m_stats.Add(kJapanese, q, 2);
            q += 2;
            continue;
        }
        if (kind != JKind::kRunChar) {
            break;
        }
        const char* r = q + 2;
        while (end - r >= 2 && KindAt(r) == JKind::kRunChar) {
            r += 2;
        }
        Looked(s, q, r);
        // The run's end must be seen whole, and full-width digits before a
        // colon may form a time.
        if (end - r < 2 || r[0] == ':' || (r[0] == '\x81' && r[1] == '\x46')) {
            break;
        }
        s.m_stats.Add(kJapanese, q, static_cast<int32_t>(r - q));
        q = r;
    }
    return static_cast<int32_t>(q - p);
}

}  // namespace segfast
