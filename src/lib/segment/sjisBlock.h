// Validation of the blocks of a Shift-JIS file while it is read, and line
// counting over such text.
#pragma once

#include <cstddef>
#include <cstdint>

// Set by IsSjisTextBlock: 1 when the last byte of the block just validated (a
// lead byte, or a carriage return) must be held back and put in front of the
// next block, so that no character and no CR LF pair is split between blocks.
extern uint16_t SjisBlockCarry;

// 1 when the first n bytes are acceptable Shift-JIS text, else 0.
int16_t IsSjisTextBlock(const char* buffer, size_t n);

// Carriage returns directly followed by a line feed within the first n bytes
// (up to a NUL byte).
size_t CountCrLf(const char* text, size_t n);
