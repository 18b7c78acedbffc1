// The run of plain text at a place in the content of an element, as the
// instance scanner's text rule reads it: bytes that begin no markup, record
// end or reference ("<", "&", "/", "]", CR, LF and ESC end it), a
// double-byte character taken whole. Most of a document's bytes are such
// runs; the scanner takes them through this loop rather than step by step
// through its automaton.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace sgmldata {

// Per byte: 1 for a byte of text on its own, 2 for a lead byte, 0 for a
// byte that ends the run.
constexpr std::array<uint8_t, 256> kClasses = [] {
    std::array<uint8_t, 256> classes{};
    for (int c = 0; c < 256; ++c) {
        classes[c] = (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC) ? 2 : 1;
    }
    for (unsigned char c : {'<', '&', '/', ']', '\r', '\n', '\x1b'}) {
        classes[c] = 0;
    }
    return classes;
}();

// Per byte: 1 when it may follow a lead byte.
constexpr std::array<uint8_t, 256> kTrails = [] {
    std::array<uint8_t, 256> trails{};
    for (int c = 0; c < 256; ++c) {
        trails[c] = (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC) ? 1 : 0;
    }
    return trails;
}();

// How far the run certainly goes on from text (where a character begins)
// within the sixteen bytes there: to just after the last byte that is no
// lead byte, when none of the sixteen ends a run and each lead byte among
// them is followed by a byte that may be its trail, whichever of them turn
// out to be trail bytes. Running text in either script mostly passes so,
// sixteen bytes at a time; 0 where the bytes have to be taken one by one.
inline size_t BlockStep(const char* text) {
#if defined(__SSE2__)
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text));
    const auto is = [&block](char c) { return _mm_cmpeq_epi8(block, _mm_set1_epi8(c)); };
    const auto within = [&block](int low, int high) {
        const __m128i clamped =
            _mm_min_epu8(_mm_max_epu8(block, _mm_set1_epi8(static_cast<char>(low))),
                         _mm_set1_epi8(static_cast<char>(high)));
        return _mm_cmpeq_epi8(clamped, block);
    };
    const __m128i ends =
        _mm_or_si128(_mm_or_si128(_mm_or_si128(is('<'), is('&')), _mm_or_si128(is('/'), is(']'))),
                     _mm_or_si128(_mm_or_si128(is('\r'), is('\n')), is('\x1b')));
    const unsigned stops = static_cast<unsigned>(_mm_movemask_epi8(ends));
    const unsigned leads = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_or_si128(within(0x81, 0x9F), within(0xE0, 0xFC))));
    const unsigned trails = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_or_si128(within(0x40, 0x7E), within(0x80, 0xFC))));
    const unsigned others = ~leads & 0xFFFF;
    if (stops != 0 || (leads & ~(trails >> 1) & 0x7FFF) != 0 || others == 0) {
        return 0;
    }
    return static_cast<size_t>(32 - __builtin_clz(others));
#else
    (void)text;
    return 0;
#endif
}

// The step at a byte followed by another: 1 for text, 2 for a lead byte
// and its trail byte, 0 where the run ends. Worked out without a branch, as
// Japanese text mixes the kinds of bytes at random.
inline unsigned Step(const char* at) {
    const unsigned kind = kClasses[static_cast<unsigned char>(at[0])];
    const unsigned trail = kTrails[static_cast<unsigned char>(at[1])];
    return (kind & 1) + (kind & 2) * trail;
}

// The end of the run that starts at text (text itself when none does); a
// lead byte whose trail byte is not before end ends the run before it.
inline const char* RunEnd(const char* text, const char* end) {
    const char* at = text;
    // Block by block, and byte by byte through a block that is not plain,
    // while a whole block and the byte after it lie before end.
    while (end - at > 16) {
        if (const size_t step = BlockStep(at); step != 0) {
            at += step;
            continue;
        }
        for (const char* next = at + 16; at < next;) {
            const unsigned step = Step(at);
            if (step == 0) {
                return at;
            }
            at += step;
        }
    }
    while (end - at >= 2) {
        const unsigned step = Step(at);
        if (step == 0) {
            return at;
        }
        at += step;
    }
    // The last byte: a lead byte has no trail.
    return at < end && kClasses[static_cast<unsigned char>(*at)] == 1 ? at + 1 : at;
}

// The run holds only spaces and tabs: the scanner's blank rule, which comes
// first, takes it.
inline bool IsBlank(const char* text, const char* end) {
    for (const char* at = text; at < end; ++at) {
        if (*at != ' ' && *at != '\t') {
            return false;
        }
    }
    return true;
}

}  // namespace sgmldata
