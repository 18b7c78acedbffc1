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
        q = FindLineStop(q + 1, end, true);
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
