// The layout of an auto-selection index file (".idp"), shared by its reader
// and writer. Integers are little-endian; offsets are absolute.
//
// Header, 1024 bytes: magic "PAIDX\0", a status byte (0 = usable), a
// reserved byte, the root node's offset, 72 reserved bytes, a 16-byte
// key-format block whose first byte is the key form ('C' scrambled keys
// after a 2-byte length, anything else plain keys ending in NUL) and a
// reserved 16-byte block; zeros fill the rest.
//
// Node: bit index (signed, -1 in the root), child 0, child 1, first posting,
// offset of the next posting cell (0 for none), then the key, its bytes
// followed by zeros up to the next multiple of 4 above its length. Posting
// cell: value, offset of the next cell (0 in the last).
#pragma once

#include <cstddef>
#include <string_view>

namespace pa_format {

inline constexpr std::string_view kMagic{"PAIDX\0", 6};
inline constexpr size_t kStatusAt = 6;
inline constexpr size_t kRootAt = 8;
inline constexpr size_t kKeyFormAt = 84;
inline constexpr size_t kBlockSize = 16;
inline constexpr size_t kReservedBlockAt = 100;
inline constexpr size_t kHeaderSize = 1024;
inline constexpr char kKeyFormScrambled = 'C';

inline constexpr size_t kNodeFixedSize = 20;
inline constexpr size_t kCellSize = 8;

// Key bytes plus their zero padding.
constexpr size_t PaddedKeySize(size_t length) {
    return length - length % 4 + 4;
}

}  // namespace pa_format
