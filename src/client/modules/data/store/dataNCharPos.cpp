/*
 * Maps visible positions to byte offsets and back by walking a side's attribute words. NCharToByte
 * and NVisibleBytes find the raw byte in different ways but both finish in PlacedByte, so they
 * agree for the same position and type. A side without attributes gives 0 throughout.
 */
#include "client/modules/data/store/dataNCharPos.h"

#include <cstddef>

#include "client/modules/data/store/dataNTypes.h"

int NVisibleLength(const NSideView& side, bool countAll) {
    if (side.attrs == nullptr) {
        return 0;
    }
    int n = 0;
    for (int i = 0; i < side.length; ++i) {
        const uint16_t a = side.attrs[i];
        if (countAll ? nattr::IsTextByte(a) : nattr::IsVisibleChar(a)) {
            ++n;
        }
    }
    return n;
}

namespace {

// The byte of a visible position as the type of NCharToByte places it.
int PlacedByte(const NSideView& side, int byte, int type) {
    if (byte == 0) {
        return 0;
    }
    switch (type) {
        case 0:
            while (byte < side.length && !nattr::IsVisibleChar(side.attrs[byte])) {
                ++byte;
            }
            break;
        case 1:
            // Lands just after the previous visible byte: with bytes 2 to 4 hidden, byte 5 becomes
            // 2.
            while (byte > 0 && !nattr::IsVisibleChar(side.attrs[byte - 1])) {
                --byte;
            }
            break;
        case 2:
            if (side.phrases != nullptr) {
                // Word 0 holds the item count and the items follow from word 1. An item with
                // item[1] = 4 and item[3] = 6 turns byte 7 into 4; the first match wins.
                const int count = side.phrases[0];
                for (int k = 0; k < count; ++k) {
                    const int16_t* item = side.phrases + 1 + k * nphrase::kItemWords;
                    if ((item[0] & nphrase::kClassMask) == nphrase::kPairedTag &&
                        item[2] >= item[1] && item[3] + 1 == byte) {
                        return item[1];
                    }
                }
            }
            break;
        default:
            break;
    }
    return byte;
}

}  // namespace

int NCharToByte(const NSideView& side, int position, int type) {
    if (side.length <= 0 || side.attrs == nullptr) {
        return 0;
    }
    int byte = side.length;
    int seen = 0;
    // Positions count from 0 over visible bytes only. In five bytes with 1 and 2 hidden, position
    // 1 gives byte 3 and position 3 gives 5, the length.
    for (int i = 0; i < side.length; ++i) {
        if (nattr::IsVisibleChar(side.attrs[i])) {
            if (seen == position) {
                byte = i;
                break;
            }
            ++seen;
        }
    }
    return PlacedByte(side, byte, type);
}

// Each index in bytes_ is a visible position. The copied view keeps derived attributes alive, but
// its other pointers must outlive this object.
NVisibleBytes::NVisibleBytes(const NSideView& side) : side_(side) {
    if (side.attrs == nullptr) {
        return;
    }
    for (int i = 0; i < side.length; ++i) {
        if (nattr::IsVisibleChar(side.attrs[i])) {
            bytes_.push_back(i);
        }
    }
}

int NVisibleBytes::ToByte(int position, int type) const {
    if (side_.length <= 0 || side_.attrs == nullptr) {
        return 0;
    }
    // A negative position matches no visible byte and gives the length, just as in NCharToByte.
    const bool inside = position >= 0 && position < static_cast<int>(bytes_.size());
    return PlacedByte(side_, inside ? bytes_[static_cast<std::size_t>(position)] : side_.length,
                      type);
}

int NByteToChar(const NSideView& side, int byte) {
    if (side.length <= 0 || side.attrs == nullptr) {
        return 0;
    }
    if (byte >= side.length) {
        return NVisibleLength(side, false);
    }
    int first = byte < 0 ? 0 : byte;
    while (first < side.length && !nattr::IsTextByte(side.attrs[first])) {
        ++first;
    }
    int n = 0;
    for (int i = 0; i < first; ++i) {
        if (nattr::IsVisibleChar(side.attrs[i])) {
            ++n;
        }
    }
    return n;
}
