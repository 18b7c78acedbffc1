// The run of plain text at a place in the content of an element, as the
// instance scanner's text rule reads it: bytes that begin no markup, record
// end or reference ("<", "&", "/", "]", CR, LF and ESC end it), a
// double-byte character taken whole. Most of a document's bytes are such
// runs; the scanner takes them through this loop rather than step by step
// through its automaton.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>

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

// True when none of the sixteen bytes at text ends a run or is outside
// ASCII: running text in a Latin script passes sixteen bytes at a time.
inline bool PlainBlock(const char* text) {
    using Block = unsigned char __attribute__((vector_size(16)));
    Block block;
    std::memcpy(&block, text, sizeof block);
    const auto marks = (block >= 0x80) | (block == '<') | (block == '&') | (block == '/') |
                       (block == ']') | (block == '\r') | (block == '\n') | (block == 0x1B);
    uint64_t halves[2];
    std::memcpy(halves, &marks, sizeof halves);
    return (halves[0] | halves[1]) == 0;
}

// The end of the run that starts at text (text itself when none does); a
// lead byte whose trail byte is not before end ends the run before it.
inline const char* RunEnd(const char* text, const char* end) {
    const char* at = text;
    while (at < end) {
        if (end - at >= 16 && PlainBlock(at)) {
            at += 16;
            continue;
        }
        // Character by character up to the next block: the step is worked
        // out without a branch, as Japanese text mixes the kinds of bytes
        // at random.
        for (const char* next = end - at >= 16 ? at + 16 : end; at < next;) {
            const unsigned kind = kClasses[static_cast<unsigned char>(at[0])];
            const unsigned trail = end - at >= 2 ? kTrails[static_cast<unsigned char>(at[1])] : 0;
            const unsigned step = (kind & 1) + (kind & 2) * trail;
            if (step == 0) {
                return at;
            }
            at += step;
        }
    }
    return at;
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
