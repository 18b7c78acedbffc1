// The word-correspondence records the engine hands out: the word at a
// position with its source ranges and its translation range (request 14),
// and one dictionary hit of a sentence (requests 33 and 34). Positions count
// characters of the Shift-JIS text (a double-byte character is one).
#pragma once

#include <cstdint>

struct EG_TRAN_EQUIV_T {
    static constexpr int kMaxRanges = 10;
    std::int16_t count = 0;                  // source ranges
    std::int16_t flag = 0;                   // non-zero: the translation range follows them
    std::int16_t range[kMaxRanges][2] = {};  // start, length
};
static_assert(sizeof(EG_TRAN_EQUIV_T) == 44);

struct EG_EQUIV_DIC_T {
    std::uint8_t reserved[4] = {};
    char dictId[2] = {};  // the dictionary's two-character id text
    EG_TRAN_EQUIV_T equiv;
    std::uint8_t pad[2] = {};
};
static_assert(sizeof(EG_EQUIV_DIC_T) == 52);

// True when the ranges a block names fit in it: `count` source ranges and,
// with the flag, the translation range after them.
bool RangesFit(const EG_TRAN_EQUIV_T& equiv);

// Two hits mark the same place when their source ranges agree.
bool SameSourcePlace(const EG_TRAN_EQUIV_T& a, const EG_TRAN_EQUIV_T& b);
