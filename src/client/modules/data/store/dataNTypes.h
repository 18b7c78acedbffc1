// Status word, per-byte attribute word and phrase table layout of a sentence.
#pragma once

#include <cstdint>

// NSENT_STATUS bits.
namespace nsent {
inline constexpr uint16_t kTranslated = 0x0001;
inline constexpr uint16_t kTransLock = 0x0002;
inline constexpr uint16_t kKept = 0x0004;
inline constexpr uint16_t kSeparator = 0x0008;
inline constexpr uint16_t kUserLock = 0x0010;
inline constexpr uint16_t kHasMarks = 0x0020;
inline constexpr uint16_t kLockMask = kTransLock | kUserLock;
// The low byte holds the sentence's own flags above, the high byte where
// its translation came from.
inline constexpr uint16_t kFlagsMask = 0x00FF;
inline constexpr uint16_t kOriginMask = 0x0F00;
inline constexpr uint16_t kOriginMt = 0x0100;

// A translation the translation memory gave in a translation run.
constexpr bool IsMemoryOrigin(int status) {
    const int origin = status & kOriginMask;
    return origin == 0x0200 || origin == 0x0300 || origin == 0x0400;
}
}  // namespace nsent

// NCHAR_ATTR: one word per text byte and one for the terminating NUL.
namespace nattr {
inline constexpr uint16_t kClassMask = 0xF000;
inline constexpr uint16_t kAscii = 0x0000;
inline constexpr uint16_t kLead = 0x1000;
inline constexpr uint16_t kTrail = 0x2000;
inline constexpr uint16_t kControl = 0x3000;
inline constexpr uint16_t kBlank = 0x4000;
inline constexpr uint16_t kEof = 0x5000;
inline constexpr uint16_t kHalfKana = 0x6000;
inline constexpr uint16_t kVisible = 0x0800;
inline constexpr uint16_t kColourMask = 0x03FF;
inline constexpr uint16_t kColourIndexMask = 0x007F;
inline constexpr uint16_t kTerminator = 0x5800;

// A byte that is shown and sent to the engine: visible and of a text class.
constexpr bool IsVisibleChar(uint16_t a) {
    const uint16_t c = a & kClassMask;
    return (a & kVisible) != 0 && (c == kAscii || c == kLead || c == kTrail || c == kBlank);
}
// A text byte, visible or not.
constexpr bool IsTextByte(uint16_t a) {
    const uint16_t c = a & kClassMask;
    return c == kAscii || c == kLead || c == kTrail || c == kBlank;
}
}  // namespace nattr

// NPHRASE_ITEM: five i16 words; a table is a count then count items.
struct NPHRASE_ITEM {
    int16_t kind;
    int16_t start;
    int16_t end;
    int16_t value;
    int16_t value2;
};

namespace nphrase {
inline constexpr int kMaxItems = 32;
inline constexpr int kItemWords = 5;
inline constexpr int kTableWords = 1 + kMaxItems * kItemWords + 1;  // with one spare word
inline constexpr int16_t kClassMask = 0x00F0;
inline constexpr int16_t kPairedTag = 0x0010;
inline constexpr int16_t kSingleTag = 0x0020;
inline constexpr int16_t kCodeMask = 0x000F;
}  // namespace nphrase
