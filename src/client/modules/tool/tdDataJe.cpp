#include "client/modules/tool/tdDataJe.h"

#include <cstring>

namespace {

// One variable-length code; false when the data ends inside it.
bool ReadCode(const unsigned char* data, size_t length, size_t& pos, int32_t& value) {
    if (pos >= length) {
        return false;
    }
    const unsigned char first = data[pos++];
    if (first == 0xFF) {
        value = -1;
        return true;
    }
    if (first < 0x80) {
        value = first;
        return true;
    }
    if (pos >= length) {
        return false;
    }
    uint32_t v = (static_cast<uint32_t>(first & 0x7F) << 8) | data[pos++];
    if (first & 0x40) {
        if (pos >= length) {
            return false;
        }
        v = ((v & 0x3FFF) << 8) | data[pos++];
        if (first & 0x20) {
            if (pos >= length) {
                return false;
            }
            v = ((v & 0x1FFFFF) << 8) | data[pos++];
        }
    }
    value = static_cast<int32_t>(v);
    return true;
}

}  // namespace

int td_get_data_je(const unsigned char* data, size_t dataLength, int16_t* table,
                   size_t tableBytes) {
    if (data == nullptr || table == nullptr || dataLength < 2) {
        return -1;
    }
    size_t pos = 2;
    int32_t count = 0;
    if (!ReadCode(data, dataLength, pos, count) || count < 0 ||
        static_cast<size_t>(count) > tableBytes / 2) {
        return -1;
    }
    for (int32_t i = 0; i < count; ++i) {
        int32_t value = 0;
        if (!ReadCode(data, dataLength, pos, value)) {
            return -1;
        }
        table[i] = static_cast<int16_t>(static_cast<uint16_t>(value & 0xFFFF));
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
        if (n > tableBytes - at) {
            return -1;
        }
        std::memcpy(out + at, data + pos, n);
        at += n;
        pos += n;
    }
    return 0;
}
