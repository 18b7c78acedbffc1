/*
 * Unpacks the data in one forward pass, the codes first and then both texts, checking the room
 * left before each copy; a failure midway leaves what was already written in the table.
 */
#include "components/mtbridge/mtBridgeAnalysisData.h"

#include <cstring>
#include <string_view>

#include "components/mtbridge/mtBridgeInfoCode.h"

namespace mtbridge {

int DecodeAnalysisData(const unsigned char* data, size_t dataLength, std::int16_t* table,
                       size_t tableBytes) {
    if (data == nullptr || table == nullptr || dataLength < 2) {
        return -1;
    }
    const std::string_view bytes(reinterpret_cast<const char*>(data), dataLength);
    size_t pos = 2;
    std::int32_t count = 0;
    if (!GetInfoCode(bytes, pos, count) || count < 0 ||
        static_cast<size_t>(count) > tableBytes / 2) {
        return -1;
    }
    for (std::int32_t i = 0; i < count; ++i) {
        std::int32_t value = 0;
        if (!GetInfoCode(bytes, pos, value)) {
            return -1;
        }
        // Keeps the low 16 bits: a value of 65535 is stored as -1.
        table[i] = static_cast<std::int16_t>(static_cast<std::uint16_t>(value & 0xFFFF));
    }
    auto* out = reinterpret_cast<unsigned char*>(table);
    size_t at = static_cast<size_t>(count) * 2;
    for (int text = 0; text < 2; ++text) {
        const void* nul = std::memchr(data + pos, 0, dataLength - pos);
        if (nul == nullptr) {
            return -1;
        }
        const size_t n =
            static_cast<size_t>(static_cast<const unsigned char*>(nul) - (data + pos)) + 1;
        // `at` never exceeds tableBytes, so the subtraction cannot wrap: 3 values in a 20-byte
        // table leave 14 bytes for the first text, its NUL included.
        if (n > tableBytes - at) {
            return -1;
        }
        std::memcpy(out + at, data + pos, n);
        at += n;
        pos += n;
    }
    return 0;
}

}  // namespace mtbridge
