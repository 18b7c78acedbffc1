// The hand-written paths through Japanese running text.
#include <emmintrin.h>

#include <bit>
#include <cstdint>
#include <cstring>

#include "lib/segment/segFastScan.h"
#include "lib/segment/segFastText.h"

namespace segfast {

namespace {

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

// The bytes of a quote or closing bracket at p (at least two bytes left)
// that closes a sentence after its end marks, 0 when none is there.
int32_t EndCloser(const char* p) {
    if (p[0] == '"' || p[0] == '\'') {
        return 1;
    }
    if (p[0] == '\x81' && (p[1] == '\x66' || p[1] == '\x68')) {
        return 2;
    }
    return CloseBracket(p);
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

// The marks the tables take as one token at p when p holds an end mark,
// with the quotes and closing brackets after them: their bytes, and in ends
// whether they end the sentence. They do not when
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
        if (IsQuoteParticle(r)) {
            *ends = false;
            return static_cast<int32_t>(r - p);
        }
    }
    if (q == p + 2 && p[1] == '\x42' && q[0] == '\x81' && q[1] == '\x6a' &&
        IsHiraganaOrKanji(q + 2)) {
        *ends = false;
        return 4;
    }
    if (q == p + 2 && p[1] == '\x44' && (q[0] == '\x82' || (q[0] == '\x81' && q[1] == '\x44'))) {
        return 0;
    }
    for (int32_t closer; end - q >= 2 && (closer = EndCloser(q)) != 0;) {
        q += closer;
    }
    if (end - q < 4) {
        return 0;
    }
    *ends = true;
    return static_cast<int32_t>(q - p);
}

// Whether p holds a double-byte character (at least its lead byte) that
// ends a Latin word or number before it: any but an ideographic space or a
// full-width colon or semicolon, which may make a number a label.
bool EndsLatin(const char* p, const char* end) {
    return end - p >= 2 && SegIsLead(p[0]) &&
           !(p[0] == '\x81' && (p[1] == '\x40' || p[1] == '\x46' || p[1] == '\x47'));
}

// Whether a space at p ends a number before it: not when a colon or
// semicolon follows the space, which makes the number a label.
bool BlankEndsNumber(const char* p, const char* end) {
    if (end - p < 3 || p[0] != ' ') {
        return false;
    }
    const char* q = p + 1;
    return !(*q == ':' || *q == ';' || (q[0] == '\x81' && (q[1] == '\x46' || q[1] == '\x47')));
}

// A bullet mark (・, ※ and the like), which ends its line as a bullet line
// when only blanks stand before the line break, before a kana or kanji: a
// character of its own, as the tables take it.
bool IsBulletBeforeRunChar(const char* p, const char* end) {
    auto t = static_cast<unsigned char>(p[1]);
    return end - p >= 4 && p[0] == '\x81' && (t == 0x45 || (t >= 0x96 && t <= 0xa6)) &&
           KindAt(p + 2) == kRunChar;
}

// Latin letters or a number in Japanese text, counted into the tally: a
// word of their own where what follows cannot make them more (a space ends
// letters; it ends a number unless a colon follows). A number may be
// followed by a letter as well; letters by digits, where the address
// characters from there on are not followed by a period or colon and a
// letter, within kAddressLook bytes. Returns their bytes, 0 when p holds
// neither or the tables must decide.
int32_t JapaneseLatin(CSegScanState& s, RunTally& tally, const char* p, const char* end) {
    if (IsDigit(*p)) {
        const char* q = SkipNumber(p, end);
        Looked(s, p, q);
        if (!(EndsLatin(q, end) || (q < end && IsLetter(*q)) || BlankEndsNumber(q, end))) {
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
    bool word = EndsLatin(q, end) || (q < end && *q == ' ') ||
                (q < end && IsDigit(*q) && EndsNoAddress(q, end, &seen));
    Looked(s, p, seen);
    if (!word) {
        return 0;
    }
    tally.Word(p, static_cast<int32_t>(q - p), upper, false);
    return static_cast<int32_t>(q - p);
}

// Byte lanes of v from lo to hi (unsigned): all ones, the others zero.
inline __m128i BytesIn(__m128i v, char lo, char hi) {
    __m128i above = _mm_sub_epi8(v, _mm_set1_epi8(lo));
    __m128i span = _mm_set1_epi8(static_cast<char>(hi - lo));
    return _mm_cmpeq_epi8(_mm_subs_epu8(above, span), _mm_setzero_si128());
}

// The kinds of the 16 characters from a character's start: bit i of run
// set when the i-th is a run character, of lone when a lone mark. Past the
// first character of another kind the bits mean nothing.
struct KindBits {
    uint32_t run = 0;
    uint32_t lone = 0;
};

// The kinds of the 16 double-byte characters at p (32 bytes there), as
// kJKinds tells them. Lead and trail bytes are gathered apart so that each
// test covers 16 characters at once.
inline KindBits BlockKinds(const char* p) {
    __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16));
    __m128i low = _mm_set1_epi16(0xff);
    __m128i lead = _mm_packus_epi16(_mm_and_si128(first, low), _mm_and_si128(second, low));
    __m128i trail = _mm_packus_epi16(_mm_srli_epi16(first, 8), _mm_srli_epi16(second, 8));
    __m128i kanji = _mm_or_si128(BytesIn(lead, '\x88', '\x9f'), BytesIn(lead, '\xe0', '\xea'));
    __m128i row81 = _mm_cmpeq_epi8(lead, _mm_set1_epi8('\x81'));
    __m128i row82 = _mm_and_si128(
        _mm_cmpeq_epi8(lead, _mm_set1_epi8('\x82')),
        _mm_or_si128(_mm_or_si128(BytesIn(trail, '\x4f', '\x58'), BytesIn(trail, '\x60', '\x79')),
                     _mm_or_si128(BytesIn(trail, '\x81', '\x9a'), BytesIn(trail, '\x9f', '\xf1'))));
    __m128i row83 =
        _mm_and_si128(_mm_cmpeq_epi8(lead, _mm_set1_epi8('\x83')), BytesIn(trail, '\x40', '\x96'));
    __m128i longMark = _mm_cmpeq_epi8(trail, _mm_set1_epi8('\x5b'));
    __m128i trailByte = _mm_andnot_si128(_mm_cmpeq_epi8(trail, _mm_set1_epi8('\x7f')),
                                         BytesIn(trail, '\x40', '\xfc'));
    __m128i run =
        _mm_and_si128(trailByte, _mm_or_si128(_mm_or_si128(kanji, row82),
                                              _mm_or_si128(row83, _mm_and_si128(row81, longMark))));
    // Row 0x81 from 0x41 to 0xac, but for the end marks, bullets and the
    // long vowel mark.
    __m128i notLone = _mm_or_si128(
        _mm_or_si128(_mm_cmpeq_epi8(trail, _mm_set1_epi8('\x42')), BytesIn(trail, '\x44', '\x49')),
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(trail, _mm_set1_epi8('\x63')), longMark),
                     BytesIn(trail, '\x96', '\xa6')));
    __m128i lone = _mm_andnot_si128(notLone, _mm_and_si128(row81, BytesIn(trail, '\x41', '\xac')));
    return {static_cast<uint32_t>(_mm_movemask_epi8(run)),
            static_cast<uint32_t>(_mm_movemask_epi8(lone))};
}

// BlockKinds for the characters at p when fewer than 32 bytes are left:
// those wholly before end.
KindBits TailKinds(const char* p, const char* end) {
    KindBits bits;
    for (int32_t i = 0; i < (end - p) / 2; ++i) {
        JKind kind = KindAt(p + 2 * i);
        bits.run |= static_cast<uint32_t>(kind == kRunChar) << i;
        bits.lone |= static_cast<uint32_t>(kind == kLoneMark) << i;
    }
    return bits;
}

// Kana, kanji, full-width letters and digits and the lone marks among
// them from p, which holds one of either, counted into the tally as the
// tables' tokens: each run of the characters one, each mark one. Runs and
// marks alternate without a pattern, so the characters are classed 16 at
// a time and the tokens counted from their bits. Returns their bytes; a
// run at the end is left to the tables when they must decide it: its end
// must be seen whole, and full-width digits before a colon may form a
// time.
int32_t RunsAndMarks(CSegScanState& s, RunTally& tally, const char* p, const char* end) {
    const char* r = p;
    // Whether the character before r is a run character, and one that
    // starts its run.
    uint32_t afterRun = 0;
    uint32_t afterStart = 0;
    int32_t tokens = 0;
    int32_t longRuns = 0;
    for (;;) {
        KindBits kinds = end - r >= 32 ? BlockKinds(r) : TailKinds(r, end);
        int taken = std::countr_one(kinds.run | kinds.lone);
        uint32_t within = (1u << taken) - 1;
        uint32_t run = kinds.run & within;
        uint32_t starts = run & ~((run << 1) | afterRun);
        // Tokens start at a run's first character or at a mark; a run is
        // long from its second character.
        uint32_t counts = CountBitsInHalves(starts | (kinds.lone & within) |
                                            ((run & ((starts << 1) | afterStart)) << 16));
        tokens += static_cast<int32_t>(counts & 0xffff);
        longRuns += static_cast<int32_t>(counts >> 16);
        r += 2 * taken;
        if (taken < 16) {
            break;
        }
        afterRun = run >> 15;
        afterStart = starts >> 15;
    }
    Looked(s, p, r);
    // The characters from p are whole ones two bytes long, so the last run
    // is found stepping back.
    if (KindAt(r - 2) == kRunChar &&
        (end - r < 2 || r[0] == ':' || (r[0] == '\x81' && r[1] == '\x46'))) {
        const char* lastRun = r - 2;
        while (lastRun > p && KindAt(lastRun - 2) == kRunChar) {
            lastRun -= 2;
        }
        tokens -= 1;
        longRuns -= static_cast<int32_t>(r - lastRun > 2);
        r = lastRun;
    }
    tally.JapaneseTokens(static_cast<int32_t>(r - p), tokens, longRuns);
    return static_cast<int32_t>(r - p);
}

}  // namespace

int32_t JapaneseBlank(const char* p, const char* end) {
    if (end - p >= 2 && p[0] == ' ' && p[1] != ' ') {
        return 1;
    }
    bool ideographic = end - p >= 4 && p[0] == '\x81' && p[1] == '\x40';
    return ideographic && !(p[2] == '\x81' && p[3] == '\x40') ? 2 : 0;
}

int32_t JapaneseRun(CSegScanState& s, const char* p, const char* end, int32_t* marks) {
    RunTally tally;
    *marks = 0;
    const char* q = p;
    while (end - q >= 2) {
        // A single space between tokens of the run, as around Latin names
        // ("Word 2019 で"): counted as a blank once the token after it is
        // taken, so that a run ends with a token of text.
        if (q[0] == ' ' && q > p) {
            const char* at = q + 1;
            int32_t taken = 0;
            if (end - at >= 2 && KindAt(at) == kRunChar) {
                taken = RunsAndMarks(s, tally, at, end);
            } else if (end - at >= 2 && IsLetterOrDigit(*at)) {
                taken = JapaneseLatin(s, tally, at, end);
            }
            if (taken == 0) {
                break;
            }
            tally.Blank(1);
            q = at + taken;
            continue;
        }
        JKind kind = KindAt(q);
        if (kind != kOther) {
            int32_t taken = RunsAndMarks(s, tally, q, end);
            if (taken == 0) {
                break;
            }
            q += taken;
            continue;
        }
        if (IsBulletBeforeRunChar(q, end)) {
            tally.Japanese(2);
            q += 2;
            continue;
        }
        int32_t taken = IsLetterOrDigit(*q) ? JapaneseLatin(s, tally, q, end) : 0;
        if (taken == 0) {
            // End marks that the sentence goes on after.
            bool ends = true;
            taken = EndMarks(q, end, &ends);
            if (taken == 0 || ends) {
                *marks = taken;
                break;
            }
            tally.Symbol(taken);
        }
        q += taken;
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

}  // namespace segfast
