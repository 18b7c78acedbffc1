// What the hand-written scanning paths share: character classes, the
// letter and number scans, and the tally of a run of tokens, which counts
// them as the statistics count the tokens the tables report.
#pragma once

#include <emmintrin.h>

#include <bit>
#include <cstdint>
#include <cstring>

#include "lib/segment/segScanState.h"
#include "lib/segment/segTextStats.h"

namespace segfast {

inline bool IsLetter(char c) {
    return static_cast<unsigned char>((c | 0x20) - 'a') < 26;
}
inline bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
inline bool IsLetterOrDigit(char c) {
    return IsLetter(c) || IsDigit(c);
}
inline bool IsWordEnd(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
inline bool IsBreak(char c) {
    return c == '\r' || c == '\n';
}

// The work-counting build counts the bytes these paths look at, as the
// tables' bytes are counted.
inline void Looked([[maybe_unused]] CSegScanState& s, [[maybe_unused]] const char* from,
                   [[maybe_unused]] const char* to) {
#ifdef TOLVANE_SEG_COUNT_STEPS
    s.m_steps += static_cast<uint64_t>(to - from + 1);
#endif
}

// The bits set in each 16-bit half of x, in the same halves: two masks
// counted in the steps of one (std::popcount becomes a library call where
// the processor's instruction is not assumed).
inline uint32_t CountBitsInHalves(uint32_t x) {
    x = x - ((x >> 1) & 0x55555555);
    x = (x & 0x33333333) + ((x >> 2) & 0x33333333);
    x = (x + (x >> 4)) & 0x0f0f0f0f;
    return (x + (x >> 8)) & 0x001f001f;
}

// The bits set in x, which has 16 bits.
inline int32_t CountBits16(uint32_t x) {
    return static_cast<int32_t>(CountBitsInHalves(x));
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
        Shape(length, !(text[0] & 0x20), lower);
    }
    // A word's kind: of one character, capitalised, short (fewer than six
    // small letters among its first 16 bytes) or long. Added without
    // branches: word lengths and shapes follow no pattern.
    void Shape(int32_t length, bool capitalFirst, int32_t lower) {
        bool one = length == 1;
        bool capital = !one && capitalFirst;
        bool shortWord = !one && !capital && lower < 6;
        counts.oneCharWords += one;
        counts.capitalWords += capital;
        counts.shortWords += shortWord;
        counts.longWords += !one && !capital && !shortWord;
        counts.longTokens += length > 3;
    }
    // A word of any characters (a phrase in brackets, a word with its
    // periods or quotes), counted as Word counts one.
    void WordText(const char* text, int32_t length) {
        int32_t counted = length < 16 ? length : 16;
        int32_t upper = 0;
        int32_t lower = 0;
        for (int32_t i = 0; i < counted; ++i) {
            upper += text[i] >= 'A' && text[i] <= 'Z';
            lower += text[i] >= 'a' && text[i] <= 'z';
        }
        Token(length);
        counts.upper += upper;
        counts.lower += lower;
        counts.otherChars += counted - upper - lower;
        Shape(length, text[0] >= 'A' && text[0] <= 'Z', lower);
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
    // A number, which the Japanese scanner reports as a word.
    void DigitWord(int32_t length) {
        Token(length);
        counts.otherChars += length < 16 ? length : 16;
        bool one = length == 1;
        counts.oneCharWords += one;
        counts.shortWords += !one;
        counts.longTokens += length > 3;
    }
    void Japanese(int32_t length) { JapaneseTokens(length, 1, length > 3); }
    // Japanese tokens of length bytes in all, longTokens of them longer
    // than three bytes.
    void JapaneseTokens(int32_t length, int32_t tokens, int32_t longTokens) {
        counts.chars += length;
        counts.tokens += tokens;
        lineLength += length;
        counts.japaneseChars += length;
        counts.japaneseTokens += tokens;
        counts.longTokens += longTokens;
    }
    // A blank the tables report by itself: its characters only.
    void Blank(int32_t length) { counts.blankChars += length; }
    void AddTo(CSegTextStats& stats) const { stats.AddCounts(counts, lineLength); }
};

// How far the characters after a Latin word are looked through for the
// rest of a web address.
constexpr int32_t kAddressLook = 64;

// Whether c may stand in a web address the tables look for.
inline bool IsAddressChar(char c) {
    switch (c) {
        case ' ':
        case '\t':
        case '\r':
        case '\n':
        case '!':
        case '?':
        case '"':
        case '\'':
        case ')':
        case ']':
        case ';':
        case '.':
        case ':':
            return false;
        default:
            return !SegIsLead(c);
    }
}

// Whether the web-address characters from p on end, within kAddressLook
// bytes, at something else than a period before a letter or a colon before
// slashes and a letter ("https://"): then a word before them starts no web
// address. *stop is where the look ended.
inline bool EndsNoAddress(const char* p, const char* end, const char** stop) {
    const char* limit = end - p > kAddressLook ? p + kAddressLook : end;
    const char* q = p;
    while (q < limit && IsAddressChar(*q)) {
        ++q;
    }
    *stop = q;
    if (end - q < 2 || q >= limit) {
        return false;
    }
    if (*q != ':') {
        return !(*q == '.' && IsLetter(q[1]));
    }
    const char* r = q + 1;
    while (r < limit && *r == '/') {
        ++r;
    }
    *stop = r;
    return r < limit && !IsLetter(*r);
}

// The tables' number at p: digits and commas, then groups of digits after
// a period or hyphen.
inline const char* SkipNumber(const char* p, const char* end) {
    const char* q = p;
    if (end - p >= 16) {
        // Sixteen bytes at once, as signed bytes (from 0x80 up below every
        // digit): most numbers are short, and a loop a digit would mispredict
        // where each ends.
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        __m128i digits = _mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8('0' - 1)),
                                       _mm_cmplt_epi8(v, _mm_set1_epi8('9' + 1)));
        __m128i commas = _mm_cmpeq_epi8(v, _mm_set1_epi8(','));
        q +=
            std::countr_one(static_cast<uint32_t>(_mm_movemask_epi8(_mm_or_si128(digits, commas))));
    }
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

}  // namespace segfast
