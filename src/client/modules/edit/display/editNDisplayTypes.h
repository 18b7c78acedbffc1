// Small records of the sentence-pair display: a row of the row table, a
// position in the text, the answer of a hit test, a phrase selection and a
// terminology highlight entry. A place in the text is the store's
// nstore::Position.
#pragma once

#include <cstdint>

#include "client/modules/data/store/dataNPosition.h"
#include "client/modules/data/store/dataNRedrawReason.h"

struct NDispRow {
    int sentence = 0;  // 0 for a row past the last sentence
    int line = -1;     // 1-based line of the sentence's block, -1 when empty
    int srcEnd = 0;    // byte offsets where the row's text ends, 0 for none
    int trnEnd = 0;
    int End(int side) const { return side == 0 ? srcEnd : trnEnd; }
};

// Zones of a point: 0 source column, 1 translation column, 4 gap column,
// 5 mark column, 11 outside the pane. Edges: 7 left, 8 right, 9 above,
// 10 below, 0 none.
struct NDispHit {
    int zone = 11;
    int edge = 0;
    int row = 0;
    nstore::Position pos{.sentence = 1};
};

inline constexpr int kMaxRanges = 10;

struct NPhraseSel {
    int16_t srcCount = 0;
    int16_t trnCount = 0;
    int16_t ranges[kMaxRanges][2] = {};  // (start, length), source ranges first
};

struct NTermEntry {
    int32_t kind = 0;
    int16_t srcCount = 0;
    int16_t trnCount = 0;
    int16_t ranges[kMaxRanges][2] = {};
};

// Selection kinds.
namespace nsel {
inline constexpr int kNone = 0;
inline constexpr int kSource = 1;
inline constexpr int kTrans = 2;
inline constexpr int kRange = 4;
inline constexpr int kSentence = 8;
inline constexpr int kMulti = 0x10;
inline constexpr int kMultiSource = 17;
inline constexpr int kMultiTrans = 18;
inline constexpr int kCrossSides = 19;
inline constexpr int kPhrase = 0x20;
inline constexpr int kSecondPhrase = 0x1000;
}  // namespace nsel

// Key commands.
namespace nkey {
inline constexpr int kTab = 0;
inline constexpr int kEnter = 1;
inline constexpr int kBackspace = 2;
inline constexpr int kDelete = 3;
inline constexpr int kHome = 4;
inline constexpr int kEnd = 5;
inline constexpr int kPageDown = 6;
inline constexpr int kPageUp = 7;
inline constexpr int kUp = 8;
inline constexpr int kDown = 9;
inline constexpr int kRight = 10;
inline constexpr int kLeft = 11;
}  // namespace nkey
