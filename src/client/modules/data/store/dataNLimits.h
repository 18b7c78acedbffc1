// The fields of a sentence that the store and the native document file keep
// in 16 bits, and what each decides when a value would not fit. The file's
// layout is fixed (version 1, which other programs write and read), so a
// field that is 16 bits wide there is never widened: the store refuses the
// edit before anything changes. Every other length and count is 32 bits or
// more in both.
//
// | field                                 | store | file | when it would not fit          |
// |---------------------------------------|-------|------|--------------------------------|
// | phrase start, end, value, value2      | i16   | i16  | refused: kMaxPhraseByte        |
// | phrases per side                      | i16   | u16  | refused: nphrase::kMaxItems    |
// | phrase kind                           | i16   | i16  | 8 bits used                    |
// | status word, option code              | u16   | u16  | whole range kept               |
// | attribute word of each byte           | u16   | u16  | whole range kept               |
// | colour-slot words                     | u16   | u16  | whole range kept               |
// | text, memo, engine result lengths     | int   | u32  | none (engine result: 64000)    |
// | element count, marked element count   | int   | u32  | none                           |
// | bookmark marks of an element          | u64   | u64  | 64 categories, 32 kept         |
#pragma once

#include <cstdint>
#include <limits>

namespace nlimit {
// The last byte of a side a phrase may start, end or hold a tag position at.
inline constexpr int kMaxPhraseByte = std::numeric_limits<int16_t>::max();

// Whether every position of a phrase fits its 16-bit field.
constexpr bool PhraseFits(int start, int end, int value, int value2) {
    return start <= kMaxPhraseByte && end <= kMaxPhraseByte && value <= kMaxPhraseByte &&
           value2 <= kMaxPhraseByte;
}
}  // namespace nlimit
