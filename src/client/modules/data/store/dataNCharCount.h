// What a character position within one side of a sentence counts.
#pragma once

namespace nstore {

// kEveryByte: every byte of the side, hidden text included, so that a
// position is the byte's offset; kVisible: the visible bytes only, a
// double-byte character counting two.
enum class CharCount : int { kEveryByte, kVisible };

}  // namespace nstore
