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
    // A byte that ends the run is marked with all bits set; a byte outside
    // ASCII has its top bit already.
    const auto marks = (block == '<') | (block == '&') | (block == '/') | (block == ']') |
                       (block == '\r') | (block == '\n') | (block == 0x1B);
    uint64_t halves[2];
    uint64_t bytes[2];
    std::memcpy(halves, &marks, sizeof halves);
    std::memcpy(bytes, &block, sizeof bytes);
    return ((halves[0] | halves[1] | bytes[0] | bytes[1]) & 0x8080808080808080ull) == 0;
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
        if (PlainBlock(at)) {
            at += 16;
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
