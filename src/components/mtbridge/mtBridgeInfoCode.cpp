/*
 * Writes and reads variable-length codes, high byte first; the leading bits of the first byte tell
 * the reader how many bytes follow, so codes can stand back to back.
 */
#include "components/mtbridge/mtBridgeInfoCode.h"

namespace mtbridge {

void PutInfoCode(std::string& out, std::int32_t value) {
    if (value < 0) {
        out.push_back(static_cast<char>(0xFF));
    } else if (value < 0x80) {
        out.push_back(static_cast<char>(value));
    } else if (value < 0x4000) {
        // value >> 8 is at most 0x3F here, so bit 0x40 stays clear, which marks two bytes: 300
        // (0x12C) becomes 0x81 0x2C.
        out.push_back(static_cast<char>(0x80 | (value >> 8)));
        out.push_back(static_cast<char>(value & 0xFF));
    } else {
        out.push_back(static_cast<char>(0xC0 | ((value >> 16) & 0x1F)));
        out.push_back(static_cast<char>((value >> 8) & 0xFF));
        out.push_back(static_cast<char>(value & 0xFF));
    }
}

bool GetInfoCode(std::string_view data, std::size_t& pos, std::int32_t& value) {
    auto next = [&](std::uint32_t& byte) {
        if (pos >= data.size()) {
            return false;
        }
        byte = static_cast<unsigned char>(data[pos++]);
        return true;
    };
    std::uint32_t first = 0;
    if (!next(first)) {
        return false;
    }
    // Must come before the flag test, which would take 0xFF for the start of a four-byte code.
    if (first == 0xFF) {
        value = -1;
        return true;
    }
    std::uint32_t v = first;
    if (first & 0x80) {
        // Each further byte takes the next flag bit of the first byte away.
        const int extra = (first & 0x40) == 0 ? 1 : (first & 0x20) == 0 ? 2 : 3;
        // For 0xC1 0x00 0x02, extra is 2 and the mask 0x3F leaves 1, giving 0x10002.
        v = first & (0x7F >> (extra - 1));
        for (int i = 0; i < extra; ++i) {
            std::uint32_t byte = 0;
            if (!next(byte)) {
                return false;
            }
            v = v << 8 | byte;
        }
    }
    value = static_cast<std::int32_t>(v);
    return true;
}

}  // namespace mtbridge
