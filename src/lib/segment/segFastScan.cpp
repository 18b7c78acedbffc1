// The hand-written line checks, which both languages share.
#include "lib/segment/segFastScan.h"

#include "lib/segment/segFastText.h"

namespace segfast {

namespace {

// The label recognizer never reads more of a line than this.
constexpr int32_t kLabelTextMax = 256;

// The first tab, CR or LF at or after p (only CR or LF without tabs), or
// end. Text is looked through 32 bytes at a time for bytes up to CR, the
// control characters among which the stops are.
const char* FindLineStop(const char* p, const char* end, bool tabs) {
    auto isStop = [tabs](char c) { return IsBreak(c) || (tabs && c == '\t'); };
    const __m128i cr = _mm_set1_epi8('\r');
    auto controls = [cr](const char* at) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        return static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(v, cr), v)));
    };
    while (end - p >= 32) {
        for (uint32_t found = controls(p) | controls(p + 16) << 16; found != 0;
             found &= found - 1) {
            const char* at = p + std::countr_zero(found);
            if (isStop(*at)) {
                return at;
            }
        }
        p += 32;
    }
    while (p < end && !isStop(*p)) {
        ++p;
    }
    return p;
}

}  // namespace

int TabLine(CSegScanState& s, const char* p, const char* end) {
    // The line goes on past the buffer (which is empty before the first
    // read) in text in memory not read into it yet, where it is looked
    // through too, so that a long line is not matched through the tables; a
    // file is read a line at a time.
    const char* rest = s.m_input.m_pBuf;
    const char* restEnd = rest != nullptr ? rest + s.m_input.m_nLeft : nullptr;
    const char* first = p < end ? p : rest < restEnd ? rest : nullptr;
    if (first == nullptr || *first == '\x1b') {
        return -1;
    }
    const char* spans[2][2] = {{p, end}, {rest, restEnd}};
    // Leading blanks, then the text up to a tab, then the spaces after it.
    enum { kBlanks, kText, kSpaces } part = kBlanks;
    for (const auto& span : spans) {
        const char* q = span[0];
        const char* stop = span[1];
        if (part == kBlanks) {
            while (q < stop && (*q == ' ' || *q == '\t')) {
                ++q;
            }
            if (q < stop && IsBreak(*q)) {
                Looked(s, span[0], q);
                return 0;
            }
            if (q < stop) {
                ++q;
                part = kText;
            }
        }
        if (part == kText) {
            q = FindLineStop(q, stop, true);
            if (q < stop && *q != '\t') {
                Looked(s, span[0], q);
                return 0;
            }
            if (q < stop) {
                ++q;
                part = kSpaces;
            }
        }
        if (part == kSpaces) {
            while (q < stop && *q == ' ') {
                ++q;
            }
            if (q < stop) {
                Looked(s, span[0], q);
                return *q == '\t' || IsBreak(*q) ? 0 : 1;
            }
        }
        Looked(s, span[0], q);
    }
    // Text in memory has ended without what a tab-separated line needs.
    return rest != nullptr ? 0 : -1;
}

int32_t LabelText(CSegScanState& s, const char* p, const char* end, bool tabStops) {
    if (p >= end || *p == '\x1b') {
        return -1;
    }
    const char* limit = end - p > kLabelTextMax ? p + kLabelTextMax : end;
    const char* q = FindLineStop(p, limit, tabStops);
    Looked(s, p, q);
    if (q == p || (q == end && end - p < kLabelTextMax)) {
        return -1;
    }
    return static_cast<int32_t>(q - p);
}

int BreakAfterBlanks(const char* p, const char* end) {
    if (p >= end || *p == '\x1b') {
        return -1;
    }
    while (p < end && (*p == ' ' || *p == '\t')) {
        ++p;
    }
    return p == end ? -1 : IsBreak(*p) ? 1 : 0;
}

int32_t LineBreaks(const char* p, const char* end) {
    const char* q = p;
    while (q < end && IsBreak(*q)) {
        ++q;
    }
    return q < end ? static_cast<int32_t>(q - p) : 0;
}

}  // namespace segfast
