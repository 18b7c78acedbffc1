// Conversions between character positions (visible bytes, a double-byte
// character counting two) and byte offsets of one side of a sentence.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

struct NSideView {
    const char* text = nullptr;
    const uint16_t* attrs = nullptr;
    int length = 0;
    const int16_t* phrases = nullptr;
    // The words attrs points to when they were derived from the text rather
    // than stored: they live as long as a copy of the view.
    std::shared_ptr<const uint16_t[]> derivedAttrs;
};

// Counts text bytes (classes 0x0-0x2, 0x4); only visible ones unless countAll.
int NVisibleLength(const NSideView& side, bool countAll);

// Byte of the position-th visible byte, the text length at or beyond the end.
// type 0: forward over invisible bytes; 1: back over the invisible bytes
// before it; 2: a position at the start of a paired tag's content lands
// before its opening tag; other types: unchanged.
int NCharToByte(const NSideView& side, int position, int type);

// NCharToByte for many positions of one side whose visible bytes stay as
// they are: the side is walked once.
class NVisibleBytes {
  public:
    explicit NVisibleBytes(const NSideView& side);
    int ToByte(int position, int type) const;

  private:
    NSideView side_;
    std::vector<int> bytes_;
};

// Number of visible bytes before the first text byte at or after byte.
int NByteToChar(const NSideView& side, int byte);
