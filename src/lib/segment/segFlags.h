// Token flag bits reported by the scanners and segment attribute bits.
#pragma once

#include <cstdint>

namespace segflag {

// Token flags.
constexpr uint32_t kDrop = 0x0001;       // with kEnd: end before this token, drop it
constexpr uint32_t kLineBreak = 0x0002;  // filler
constexpr uint32_t kBlank = 0x0004;      // filler
constexpr uint32_t kSymbol = 0x0008;
constexpr uint32_t kWord = 0x0010;
constexpr uint32_t kNumber = 0x0020;
constexpr uint32_t kTag = 0x0040;
constexpr uint32_t kJapanese = 0x0080;
constexpr uint32_t kLineStart = 0x0100;
constexpr uint32_t kLabel = 0x0200;
constexpr uint32_t kTitle = 0x0400;
constexpr uint32_t kEnd = 0x0800;
constexpr uint32_t kDropToken = 0x1000;
constexpr uint32_t kNotText = 0x8000;

// Segment attributes.
constexpr uint32_t kAttrTitle = 0x0010;
constexpr uint32_t kAttrPiece = 0x0080;
constexpr uint32_t kAttrNotText = 0x8000;

// Segmenter mode bits.
constexpr uint32_t kModeBodiesOnly = 0x1;
constexpr uint32_t kModeTagAware = 0x2;

}  // namespace segflag
