/*
 * Keeps one set of running totals and derives the counts of the current sentence and line by
 * subtracting snapshots of those totals. Add feeds the totals token by token and AddCounts in
 * bulk, while a reset merely copies the totals into a snapshot. The predicates at the end combine
 * these differences with the line length and the two averages. They must be asked before the reset
 * that moves the snapshot they read, or they see empty counts.
 */
#include "lib/segment/segTextStats.h"

#include <emmintrin.h>

#include <algorithm>
#include <type_traits>

#include "lib/segment/segFlags.h"

using namespace segflag;

namespace {

bool IsUpper(char c) {
    return c >= 'A' && c <= 'Z';
}
bool IsLower(char c) {
    return c >= 'a' && c <= 'z';
}

// Adds a token's counts to c; skipLong is set for tokens that never count
// as long.
void CountToken(CSegCounters& c, uint32_t flags, const char* text, int32_t length, bool& skipLong) {
    // The first matching flag wins, so a token carrying both kWord and kNumber is counted as a
    // word alone.
    if (flags & kWord) {
        int32_t upper = 0;
        int32_t lower = 0;
        // At most 16 bytes of a word are examined, which bounds the work and the letter counts for
        // very long words; Add still counts the full length in chars.
        for (int32_t i = 0; i < std::min<int32_t>(length, 16); ++i) {
            if (IsUpper(text[i])) {
                ++upper;
            } else if (IsLower(text[i])) {
                ++lower;
            } else {
                ++c.otherChars;
            }
        }
        c.upper += upper;
        c.lower += lower;
        // The order matters: a one-byte word such as "A" leaves before the capital test, and
        // "Testing" is a capital word in spite of its six lower-case letters. Of the rest, "short"
        // with five is short and "little" with six is long.
        if (length == 1) {
            ++c.oneCharWords;
            skipLong = true;
        } else if (IsUpper(text[0])) {
            ++c.capitalWords;
        } else if (lower < 6) {
            ++c.shortWords;
        } else {
            ++c.longWords;
        }
    } else if (flags & kNumber) {
        c.numberChars += length;
        ++c.numberTokens;
    } else if (flags & kJapanese) {
        c.japaneseChars += length;
        ++c.japaneseTokens;
    } else if (flags & kSymbol) {
        c.otherChars += length;
        ++c.symbolTokens;
    } else {
        skipLong = true;
    }
}

// The counters are sixteen 32-bit integers, added or subtracted four at a
// time.
void AddCounters(CSegCounters& to, const CSegCounters& from) {
    // The casts below treat the struct as raw bytes, so this pins the layout they need. A
    // seventeenth counter would stop the build instead of being silently left out of the sums.
    static_assert(sizeof(CSegCounters) == 64 && std::is_trivially_copyable_v<CSegCounters>);
    auto* sum = reinterpret_cast<char*>(&to);
    const auto* add = reinterpret_cast<const char*>(&from);
    for (int i = 0; i < 64; i += 16) {
        // Unaligned loads and stores are needed because the struct guarantees just the 4-byte
        // alignment of its integers.
        __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(sum + i));
        __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(add + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(sum + i), _mm_add_epi32(a, b));
    }
}

CSegCounters Difference(const CSegCounters& total, const CSegCounters& start) {
    CSegCounters d;
    auto* out = reinterpret_cast<char*>(&d);
    const auto* t = reinterpret_cast<const char*>(&total);
    const auto* s = reinterpret_cast<const char*>(&start);
    for (int i = 0; i < 64; i += 16) {
        __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + i));
        __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_sub_epi32(a, b));
    }
    return d;
}

}  // namespace

// The mean is recomputed from the whole sum, not smoothed. From the starting 10 lines and sum of
// 700, one line of 40 gives 740 / 11, about 67.3, so the starting values damp the first real
// lines.
void CSegAverage::Add(int32_t addCount, int32_t addSum) {
    count += addCount;
    sum += addSum;
    value = count != 0 ? static_cast<float>(sum) / static_cast<float>(count) : 0.0f;
}

int32_t CountLineBreaks(const char* text, int32_t length) {
    int32_t cr = 0;
    int32_t lf = 0;
    for (int32_t i = 0; i < length; ++i) {
        cr += text[i] == '\r';
        lf += text[i] == '\n';
    }
    // "\r\n\n" has one carriage return and two line feeds, giving 2; text using one kind of break
    // alone gets the count of that kind.
    return std::max(cr, lf);
}

void CSegTextStats::Start() {
    *this = CSegTextStats();
}

void CSegTextStats::Add(uint32_t flags, const char* text, int32_t length) {
    // Only the sentence's state restarts here. The line's counters and length go on, since a line
    // can hold several sentences.
    if (flags == 0) {
        m_sentenceStart = m_total;
        m_sentenceLabels = 0;
        m_firstLetterCase = 0;
        return;
    }
    // The comparison is exact: a blank that carries further flags takes the long way, so that
    // those flags are honoured.
    if (flags == kBlank) {
        // The commonest token the tables report: it counts only its blanks.
        AddBlank(length);
        return;
    }
    CSegCounters& counts = m_total;
    // A tag adds nothing to the character and token counts, but its line-start, label, blank and
    // end flags still take effect below.
    if (!(flags & kTag)) {
        if (!(flags & (kBlank | kLineStart))) {
            m_lineLength += length;
        }
        if (!(flags & kBlank)) {
            counts.chars += length;
            ++counts.tokens;
        }
        bool skipLong = false;
        CountToken(counts, flags, text, length, skipLong);
        // The length is in bytes, so two double-byte characters already make a long token.
        if (!skipLong && length > 3) {
            ++counts.longTokens;
        }
    }
    if (flags & (kLineStart | kLabel)) {
        ++m_sentenceLabels;
    }
    if (flags & (kBlank | kLineStart)) {
        counts.blankChars += length;
    }
    if (flags & kEnd) {
        ++counts.otherChars;
        ++m_lineSentenceEnds;
    }
}

// No kind counter and no long-token counter moves here, whatever the length.
void CSegTextStats::EndSentence(int32_t length) {
    // Counted in the totals, the end stays out of the sentence it ends as
    // the reset starts the next one from them.
    m_lineLength += length;
    m_total.chars += length;
    ++m_total.tokens;
    ++m_total.otherChars;
    ++m_lineSentenceEnds;
    SentenceReset();
}

// m_lineSentenceEnds and m_sentenceLabels are not among the counters, so a batch containing
// sentence ends or labels would lose them.
void CSegTextStats::AddCounts(const CSegCounters& counts, int32_t lineLength) {
    m_lineLength += lineLength;
    AddCounters(m_total, counts);
}

CSegCounters CSegTextStats::Sentence() const {
    return Difference(m_total, m_sentenceStart);
}

CSegCounters CSegTextStats::Line() const {
    return Difference(m_total, m_lineStart);
}

// The sentence snapshot is left alone, so a sentence runs on across line breaks. The averages are
// not updated either: a caller that wants the finished line in one must add m_lineLength before
// this clears it.
void CSegTextStats::LineReset(int32_t breaks) {
    if (breaks == 0) {
        return;
    }
    m_lines += breaks;
    m_lineLength = 0;
    m_lineStart = m_total;
    m_lineSentenceEnds = 0;
}

// A tab adds a flat 8 columns instead of advancing to a tab stop, so a space and a tab make 9.
// Empty text gives 0.
void CSegTextStats::MeasureIndent(const char* text, int32_t length) {
    int32_t columns = 0;
    for (int32_t i = 0; i < length; ++i) {
        if (text[i] == ' ') {
            columns += 1;
        } else if (text[i] == '\t') {
            columns += 8;
        } else {
            break;
        }
    }
    m_prevIndent = m_indent;
    m_indent = columns;
}

bool CSegTextStats::IsShortLine() const {
    float length = static_cast<float>(m_lineLength);
    // With the starting averages of 70 and 20, lines under 35 are short by this test. The next
    // one, under 26, matters once the averages move closer: at 40 and 20 the limits are 20 and 26.
    if (length < m_lineAverage.value / 2.0f) {
        return true;
    }
    if (length < m_shortAverage.value + 6.0f) {
        return true;
    }
    // A line with many blanks is judged as if each were two columns wide. Against an average of
    // 70, a length of 40 with 12 blanks gives 64 and is short.
    const int32_t blanks = m_total.blankChars - m_lineStart.blankChars;
    return blanks >= 8 && length + 2.0f * static_cast<float>(blanks) < m_lineAverage.value;
}

bool CSegTextStats::IsTitle() const {
    const CSegCounters l = Line();
    if (m_lineSentenceEnds > 0 || m_firstLetterCase == 3) {
        return false;
    }
    // chars leaves blanks out, so "CHAPTER ONE" has 10 capitals in 10 characters and passes, while
    // 7 capitals in 8 characters make 0.875 and fail.
    if (l.chars > 0 && static_cast<float>(l.upper) > 0.95f * static_cast<float>(l.chars)) {
        return true;
    }
    if (l.tokens == 1 && l.capitalWords == 1) {
        return true;
    }
    if (l.capitalWords < 2) {
        return false;
    }
    // "Notes on the Design of Parsers" has 6 tokens, 3 capital words and 3 long tokens: 2 <= 3 and
    // 3 <= 3, so it is a title. One more short word makes 3.5 > 3 and it is not.
    return l.numberTokens < l.capitalWords && l.longWords < 2 &&
           static_cast<float>(l.longTokens) * 0.6666667f <=
               static_cast<float>(l.capitalWords + l.numberTokens) &&
           static_cast<float>(l.tokens) * 0.5f <= static_cast<float>(l.capitalWords);
}

bool CSegTextStats::IsNotText() const {
    const CSegCounters s = Sentence();
    int32_t symbols = s.symbolTokens + s.japaneseTokens;
    int32_t words = s.oneCharWords + s.shortWords + s.longWords + s.capitalWords;
    // Without symbols the answer is settled first, so a sentence of numbers alone still passes as
    // text.
    if (symbols == 0) {
        return false;
    }
    if (words == 0) {
        return true;
    }
    if (static_cast<float>(symbols) / static_cast<float>(words) <= 1.0f) {
        return false;
    }
    // Halving the Japanese bytes counts a double-byte character once. Numbers stand on both sides
    // of the ratio. With 3 letters, 12 other characters give 0.25 and mean not text, while 6 give
    // 0.5 and mean text.
    int32_t others = s.otherChars + s.numberChars + s.japaneseChars / 2;
    float letters = static_cast<float>(s.upper + s.lower + s.numberChars);
    return others != 0 && letters / static_cast<float>(others) < 0.3f;
}
