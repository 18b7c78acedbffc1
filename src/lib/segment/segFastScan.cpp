#include "lib/segment/segFastScan.h"

#include <emmintrin.h>

#include <bit>
#include <cstring>
#include <string_view>

#include "lib/segment/abbrevMgr.h"

namespace segfast {

namespace {

// The label recognizer never reads more of a line than this.
constexpr int32_t kLabelTextMax = 256;
// How far a Latin word in Japanese text is looked past for the rest of a
// web address.
constexpr int32_t kAddressLook = 64;

inline bool IsLetter(char c) {
    return static_cast<unsigned char>((c | 0x20) - 'a') < 26;
}
inline bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
inline bool IsLetterOrDigit(char c) {
    return IsLetter(c) || IsDigit(c);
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

// The bits set in x, which has 16 bits (std::popcount becomes a library
// call where the processor's instruction is not assumed).
inline int32_t CountBits16(uint32_t x) {
    x = x - ((x >> 1) & 0x5555);
    x = (x & 0x3333) + ((x >> 2) & 0x3333);
    x = (x + (x >> 4)) & 0x0f0f;
    return static_cast<int32_t>((x + (x >> 8)) & 0x1f);
}

// The end of the letters at p; upper counts the capitals among the first
// 16 of them. Eight bytes are looked at together: in each byte's high bit
// whether it is a letter and whether a capital.
[[gnu::always_inline]] inline const char* SkipLetters(const char* p, const char* end,
                                                      int32_t* upper) {
    static_assert(std::endian::native == std::endian::little,
                  "the first byte of a word read from memory is its lowest");
    constexpr uint64_t kOnes = 0x0101010101010101ull;
    constexpr uint64_t kHigh = kOnes * 0x80;
    if (end - p >= 16) {
        // Sixteen bytes at once, as signed bytes (from 0x80 up below every
        // letter): letters and, among the word's, capitals.
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        __m128i folded = _mm_or_si128(v, _mm_set1_epi8(0x20));
        auto letters = static_cast<uint32_t>(
            _mm_movemask_epi8(_mm_and_si128(_mm_cmpgt_epi8(folded, _mm_set1_epi8('a' - 1)),
                                            _mm_cmplt_epi8(folded, _mm_set1_epi8('z' + 1)))));
        auto length = std::countr_zero(~letters);
        if (length < 16) {
            auto caps = static_cast<uint32_t>(_mm_movemask_epi8(
                            _mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8('A' - 1)),
                                          _mm_cmplt_epi8(v, _mm_set1_epi8('Z' + 1))))) &
                        ((1u << length) - 1);
            // Most words have no capital or only the first.
            *upper = (caps & (caps - 1)) == 0 ? static_cast<int32_t>(caps != 0) : CountBits16(caps);
            return p + length;
        }
    }
    const char* q = p;
    int32_t capitals = 0;
    while (end - q >= 8) {
        uint64_t v;
        std::memcpy(&v, q, sizeof v);
        // Folded to lower case, without the high bit: from 'a' up, and from
        // past 'z' up.
        uint64_t folded = (v | kOnes * 0x20) & ~kHigh;
        uint64_t letters =
            (folded + kOnes * (0x80 - 'a')) & ~(folded + kOnes * (0x80 - 'z' - 1)) & ~v & kHigh;
        uint64_t others = ~letters & kHigh;
        int taken = others != 0 ? std::countr_zero(others) / 8 : 8;
        if (q - p < 16 && taken > 0) {
            // Bit 5 clear: a capital; the high bits summed by multiplying.
            uint64_t caps = letters & ~(v << 2) & (~0ull >> (64 - 8 * taken));
            capitals += static_cast<int32_t>(((caps >> 7) * kOnes) >> 56);
        }
        q += taken;
        if (taken < 8) {
            *upper = capitals;
            return q;
        }
    }
    while (q < end && IsLetter(*q)) {
        capitals += (q - p < 16) & !(*q & 0x20);
        ++q;
    }
    *upper = capitals;
    return q;
}

// The counts of a run of tokens, added to the statistics when the run is
// complete: they are sums, so the order of the tokens does not matter.
struct RunTally {
    CSegCounters counts;
    int32_t lineLength = 0;

    void Token(int32_t length) {
        counts.chars += length;
        ++counts.tokens;
        lineLength += length;
    }
    // A word of letters, perhaps ending with a period: as the statistics
    // count a word (letter case among its first 16 bytes, the rest other).
    void Word(const char* text, int32_t length, int32_t upper, bool period) {
        Token(length);
        int32_t counted = length < 16 ? length : 16;
        int32_t other = period && length <= 16 ? 1 : 0;
        int32_t lower = counted - upper - other;
        counts.upper += upper;
        counts.lower += lower;
        counts.otherChars += other;
        // Added without branches: word lengths and shapes follow no pattern.
        bool one = length == 1;
        bool capital = !one && !(text[0] & 0x20);
        bool shortWord = !one && !capital && lower < 6;
        counts.oneCharWords += one;
        counts.capitalWords += capital;
        counts.shortWords += shortWord;
        counts.longWords += !one && !capital && !shortWord;
        counts.longTokens += length > 3;
    }
    void Number(int32_t length) {
        Token(length);
        counts.numberChars += length;
        ++counts.numberTokens;
        counts.longTokens += length > 3;
    }
    void Symbol(int32_t length = 1) {
        Token(length);
        counts.otherChars += length;
        ++counts.symbolTokens;
        counts.longTokens += length > 3;
    }
    // Digits, which the Japanese scanner reports as a word.
    void DigitWord(int32_t length) {
        Token(length);
        counts.otherChars += length < 16 ? length : 16;
        bool one = length == 1;
        counts.oneCharWords += one;
        counts.shortWords += !one;
        counts.longTokens += length > 3;
    }
    void Japanese(int32_t length) {
        Token(length);
        counts.japaneseChars += length;
        ++counts.japaneseTokens;
        counts.longTokens += length > 3;
    }
    void Blank(int32_t length) { counts.blankChars += length; }
    void AddTo(CSegTextStats& stats) const { stats.AddCounts(counts, lineLength); }
};

// Double-byte characters of Japanese running text: those that make up the
// runs the tables take whole, and full-width punctuation the tables take
// one by one. Sentence ends, the full-width period and bullets start rules
// of their own and are neither.
enum JKind : uint8_t { kOther, kRunChar, kLoneMark };

// Kinds by trail and lead byte, one table look-up a character: the index
// is the character's two bytes as memory holds them, read as one
// little-endian number (the cache lines of the lead bytes in use come to
// about 24 kilobytes).
struct JKindTable {
    uint8_t kind[256 * 256] = {};

    constexpr JKindTable() {
        for (int t = 0; t < 256; ++t) {
            bool trail = t >= 0x40 && t <= 0xfc && t != 0x7f;
            for (int b = 0x88; b <= 0xea; b = b == 0x9f ? 0xe0 : b + 1) {
                kind[t * 256 + b] = trail ? kRunChar : kOther;
            }
            bool lone = t >= 0x41 && t <= 0xac && t != 0x42 && !(t >= 0x44 && t <= 0x49) &&
                        t != 0x63 && !(t >= 0x96 && t <= 0xa6);
            kind[t * 256 + 0x81] = t == 0x5b ? kRunChar : (lone ? kLoneMark : kOther);
            bool run82 = (t >= 0x4f && t <= 0x58) || (t >= 0x60 && t <= 0x79) ||
                         (t >= 0x81 && t <= 0x9a) || (t >= 0x9f && t <= 0xf1);
            kind[t * 256 + 0x82] = run82 ? kRunChar : kOther;
            kind[t * 256 + 0x83] = t >= 0x40 && t <= 0x96 ? kRunChar : kOther;
        }
    }
};

constexpr JKindTable kJKinds;

inline JKind KindAt(const char* p) {
    static_assert(std::endian::native == std::endian::little,
                  "the lead byte of a character read from memory is its lowest");
    uint16_t bytes;
    std::memcpy(&bytes, p, sizeof bytes);
    return static_cast<JKind>(kJKinds.kind[bytes]);
}

// Full-width marks that end a sentence (。．：；？！…), those that may follow
// the first of them (not ．; also ASCII ! and ?), and closing brackets that
// may close the end (also ASCII), of which corner brackets close a quotation.
bool IsEndMark(const char* p) {
    auto t = static_cast<unsigned char>(p[1]);
    return p[0] == '\x81' && (t == 0x42 || t == 0x44 || (t >= 0x46 && t <= 0x49) || t == 0x63);
}

// The bytes of a mark that may follow an end mark at p (at least two bytes
// left), 0 when none is there.
int32_t MoreEndMark(const char* p) {
    if (p[0] == '!' || p[0] == '?') {
        return 1;
    }
    return IsEndMark(p) && p[1] != '\x44' ? 2 : 0;
}

int32_t CloseBracket(const char* p) {
    if (p[0] == ')' || p[0] == ']' || p[0] == '}') {
        return 1;
    }
    auto t = static_cast<unsigned char>(p[1]);
    return p[0] == '\x81' && t >= 0x6a && t <= 0x7a && t % 2 == 0 ? 2 : 0;
}

bool IsQuoteClose(const char* p) {
    return p[0] == '\x81' && (p[1] == '\x76' || p[1] == '\x78');
}

// と (also in という) or って: particles that carry a sentence on after a
// quotation.
bool IsQuoteParticle(const char* p) {
    return p[0] == '\x82' &&
           (p[1] == '\xc6' || (p[1] == '\xc1' && p[2] == '\x82' && p[3] == '\xc4'));
}

bool IsHiraganaOrKanji(const char* p) {
    auto lead = static_cast<unsigned char>(p[0]);
    auto trail = static_cast<unsigned char>(p[1]);
    if (lead == 0x82) {
        return trail >= 0x9f && trail <= 0xf1;
    }
    return lead >= 0x88 && KindAt(p) == kRunChar;
}

// The end marks at p, an end mark followed by those that may follow it;
// null when they run too near the end of the buffer to be seen whole (with
// four bytes after them).
const char* SkipEndMarks(const char* p, const char* end) {
    const char* q = p + 2;
    for (int32_t more; end - q >= 4 && (more = MoreEndMark(q)) != 0;) {
        q += more;
    }
    return end - q >= 4 ? q : nullptr;
}

// The marks the tables take as one token at p when p holds an end mark:
// their bytes, and in ends whether they end the sentence. They do not when
// corner brackets close a quotation that a particle carries on ("。」と"),
// or a full-width period and parenthesis come before a kana or kanji
// ("。）の"). 0 when p holds no end mark, or when the tables must decide:
// the marks run too near the end of the buffer, or a ． may begin a
// full-width number.
int32_t EndMarks(const char* p, const char* end, bool* ends) {
    if (end - p < 6 || !IsEndMark(p)) {
        return 0;
    }
    const char* q = SkipEndMarks(p, end);
    if (q == nullptr) {
        return 0;
    }
    if (IsQuoteClose(q)) {
        const char* r = q;
        while (end - r >= 6 && IsQuoteClose(r)) {
            r += 2;
        }
        if (end - r < 6) {
            return 0;
        }
        *ends = !IsQuoteParticle(r);
        return static_cast<int32_t>((*ends ? q + 2 : r) - p);
    }
    if (q == p + 2 && p[1] == '\x42' && q[0] == '\x81' && q[1] == '\x6a' &&
        IsHiraganaOrKanji(q + 2)) {
        *ends = false;
        return 4;
    }
    if (q == p + 2 && p[1] == '\x44' && (q[0] == '\x82' || (q[0] == '\x81' && q[1] == '\x44'))) {
        return 0;
    }
    *ends = true;
    return static_cast<int32_t>(q + CloseBracket(q) - p);
}

// The tables' number at p: digits and commas, then groups of digits after
// a period or hyphen.
const char* SkipNumber(const char* p, const char* end) {
    const char* q = p;
    while (q < end && (IsDigit(*q) || *q == ',')) {
        ++q;
    }
    while (end - q >= 2 && (*q == '.' || *q == '-') && IsDigit(q[1])) {
        q += 2;
        while (q < end && IsDigit(*q)) {
            ++q;
        }
    }
    return q;
}

// Whether p holds a double-byte character (at least its lead byte) that
// ends a Latin word or number before it: any but an ideographic space or a
// full-width colon or semicolon, which may make a number a label.
bool EndsLatin(const char* p, const char* end) {
    return end - p >= 2 && SegIsLead(p[0]) &&
           !(p[0] == '\x81' && (p[1] == '\x40' || p[1] == '\x46' || p[1] == '\x47'));
}

// Whether c may stand in a web address the tables look for.
bool IsAddressChar(char c) {
    return !SegIsLead(c) && std::strchr(" \t\r\n!?\"')];.:", c) == nullptr;
}

// Latin letters or a number in Japanese text, counted into the tally: a
// word of their own where what follows cannot make them more. A number may
// be followed by a letter as well; letters by digits, where the address
// characters from there on are not followed by a period or colon and a
// letter, within kAddressLook bytes. Returns their bytes, 0 when p holds
// neither or the tables must decide.
int32_t JapaneseLatin(CSegScanState& s, RunTally& tally, const char* p, const char* end) {
    if (IsDigit(*p)) {
        const char* q = SkipNumber(p, end);
        Looked(s, p, q);
        if (!(EndsLatin(q, end) || (q < end && IsLetter(*q)))) {
            return 0;
        }
        tally.DigitWord(static_cast<int32_t>(q - p));
        return static_cast<int32_t>(q - p);
    }
    int32_t upper = 0;
    const char* q = SkipLetters(p, end, &upper);
    if (q == p) {
        return 0;
    }
    const char* seen = q;
    bool word = EndsLatin(q, end);
    if (!word && q < end && IsDigit(*q)) {
        const char* limit = end - q > kAddressLook ? q + kAddressLook : end;
        while (seen < limit && IsAddressChar(*seen)) {
            ++seen;
        }
        word = end - seen >= 2 && seen < limit &&
               !((*seen == '.' || *seen == ':') && IsLetter(seen[1]));
    }
    Looked(s, p, seen);
    if (!word) {
        return 0;
    }
    tally.Word(p, static_cast<int32_t>(q - p), upper, false);
    return static_cast<int32_t>(q - p);
}

// A number of digits and commas, with groups after a period or hyphen,
// before a blank, or before a period and a blank, which ends the run (last
// is set): the tables' number token. 0 when they must decide.
int32_t RunNumber(CSegScanState& s, RunTally& tally, const char* p, const char* end, bool* last) {
    const char* q = SkipNumber(p, end);
    Looked(s, p, q);
    if (q >= end) {
        return 0;
    }
    if (!IsWordEnd(*q)) {
        if (*q != '.' || end - q < 2 || !IsWordEnd(q[1])) {
            return 0;
        }
        *last = true;
    }
    tally.Number(static_cast<int32_t>(q - p));
    return static_cast<int32_t>(q - p);
}

// One token of an English run at p, as the tables would report it, counted
// into the tally: a number or letters before a blank; letters before a
// question or exclamation mark and a blank, which end the run; or a word of two
// letters or more before a period and a blank, where the period belongs to
// the word when the word is an abbreviation that does not end a sentence
// there, and otherwise ends the run (last is set). 0 when the tables must
// decide.
[[gnu::always_inline]] inline int32_t RunItem(CSegScanState& s, RunTally& tally, const char* p,
                                              const char* end, bool* last) {
    if (p < end && IsDigit(*p)) {
        return RunNumber(s, tally, p, end, last);
    }
    int32_t upper = 0;
    const char* q = SkipLetters(p, end, &upper);
    Looked(s, p, q);
    if (q == p || q >= end) {
        return 0;
    }
    auto length = static_cast<int32_t>(q - p);
    if (IsWordEnd(*q)) {
        tally.Word(p, length, upper, false);
        return length;
    }
    // A comma before a blank is a symbol after the word (before a quote it
    // would belong to the word).
    if (*q == ',' && end - q >= 2 && IsWordEnd(q[1])) {
        tally.Word(p, length, upper, false);
        tally.Symbol();
        return length + 1;
    }
    if ((*q == '?' || *q == '!') && end - q >= 2 && IsWordEnd(q[1])) {
        tally.Word(p, length, upper, false);
        *last = true;
        return length;
    }
    // Two spaces after the period may make a capital word start a sentence
    // by another rule, as may a number after "No." or after a capital with
    // one or two letters ("Fig. 3"); a single letter may be an initial.
    if (*q != '.' || length < 2 || end - q < 3 || !IsWordEnd(q[1]) ||
        (q[1] == ' ' && (q[2] == ' ' || (length <= 3 && IsDigit(q[2])))) ||
        (length == 2 && (p[0] == 'N' || p[0] == 'n') && p[1] == 'o')) {
        return 0;
    }
    std::string_view word(p, static_cast<size_t>(length + 1));
    // A general abbreviation before one blank and a capital ends its
    // sentence ("Acme Inc. Its CEO"); a title never does ("Dr. Watson").
    const bool capitalFollows = (q[1] == ' ' || q[1] == '\t') && q[2] >= 'A' && q[2] <= 'Z';
    if (IsNonEndAbbrev(word) || (IsGenAbbrev(word) && !capitalFollows)) {
        tally.Word(p, length + 1, upper, true);
        return length + 1;
    }
    tally.Word(p, length, upper, false);
    *last = true;
    return length;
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

bool EnglishFirstWord(const char* p, const char* end) {
    const char* q = p;
    while (q < end && IsLetter(*q)) {
        ++q;
    }
    return q - p >= 2 && q < end && (*q == ' ' || *q == ',');
}

bool EnglishEnd(const char* p, const char* end) {
    if (end - p < 3) {
        return false;
    }
    bool capitalOrDigit = (p[2] >= 'A' && p[2] <= 'Z') || IsDigit(p[2]);
    if (p[0] == '.') {
        return IsBreak(p[1]) || (p[1] == ' ' && capitalOrDigit);
    }
    return (p[0] == '?' || p[0] == '!') && p[1] == ' ' && capitalOrDigit;
}

int32_t EnglishWords(CSegScanState& s, const char* p, const char* end) {
    // Most calls that take nothing stand at a blank or a mark.
    if (p >= end || !IsLetterOrDigit(*p)) {
        Looked(s, p, p);
        return 0;
    }
    RunTally tally;
    bool last = false;
    int32_t first = RunItem(s, tally, p, end, &last);
    if (first == 0) {
        return 0;
    }
    const char* q = p + first;
    // Further tokens after single spaces; a run ends with a word or number,
    // so that a blank before a sentence end stays a filler token of its own.
    while (!last && end - q >= 2 && q[0] == ' ' && IsLetterOrDigit(q[1])) {
        int32_t item = RunItem(s, tally, q + 1, end, &last);
        if (item == 0) {
            break;
        }
        tally.Blank(1);
        q += 1 + item;
    }
    tally.AddTo(s.m_stats);
    return static_cast<int32_t>(q - p);
}

int32_t JapaneseRun(CSegScanState& s, const char* p, const char* end) {
    RunTally tally;
    const char* q = p;
    while (end - q >= 2) {
        JKind kind = KindAt(q);
        if (kind == kLoneMark) {
            tally.Japanese(2);
            q += 2;
            continue;
        }
        if (kind != kRunChar) {
            int32_t taken = JapaneseLatin(s, tally, q, end);
            if (taken == 0) {
                // End marks that the sentence goes on after.
                bool ends = true;
                taken = EndMarks(q, end, &ends);
                if (taken == 0 || ends) {
                    break;
                }
                tally.Symbol(taken);
            }
            q += taken;
            continue;
        }
        const char* r = q + 2;
        // Two characters a step, both tested without a branch between them:
        // most runs are long.
        while (end - r >= 4 && (static_cast<int>(KindAt(r) == kRunChar) &
                                static_cast<int>(KindAt(r + 2) == kRunChar))) {
            r += 4;
        }
        while (end - r >= 2 && KindAt(r) == kRunChar) {
            r += 2;
        }
        Looked(s, q, r);
        // The run's end must be seen whole, and full-width digits before a
        // colon may form a time.
        if (end - r < 2 || r[0] == ':' || (r[0] == '\x81' && r[1] == '\x46')) {
            break;
        }
        tally.Japanese(static_cast<int32_t>(r - q));
        q = r;
    }
    tally.AddTo(s.m_stats);
    return static_cast<int32_t>(q - p);
}

bool JapaneseFirstChar(const char* p, const char* end) {
    if (end - p < 2 || KindAt(p) != kRunChar) {
        return false;
    }
    auto trail = static_cast<unsigned char>(p[1]);
    return !(p[0] == '\x82' && trail >= 0x4f && trail <= 0x58);
}

int32_t JapaneseEnd(const char* p, const char* end) {
    bool ends = false;
    int32_t marks = EndMarks(p, end, &ends);
    return ends ? marks : 0;
}

}  // namespace segfast
