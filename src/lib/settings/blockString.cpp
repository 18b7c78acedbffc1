/*
 * Encodes and decodes length-prefixed, zero-padded strings. Writers size the space with
 * BlockStringSize before WriteBlockString fills it, and the append helpers do both on a growing
 * block. The reader checks the stored length against the bytes left before it touches the text.
 */
#include "lib/settings/blockString.h"

#include <cstdint>
#include <cstring>

namespace varnel {

namespace {

std::string_view UpToNul(std::string_view text) {
    return text.substr(0, text.find('\0'));
}

// Bytes of text and padding after the length field: n rounded up to 4.
size_t BodySize(size_t n) {
    return (n + 3) / 4 * 4;
}

}  // namespace

size_t BlockStringSize(std::string_view text) {
    // "abc" takes 4 + 4 = 8 bytes; "abcd" needs a fifth byte for its NUL and takes 4 + 8 = 12.
    return 4 + BodySize(UpToNul(text).size() + 1);
}

unsigned char* WriteBlockString(void* destination, std::string_view text) {
    text = UpToNul(text);
    auto* out = static_cast<unsigned char*>(destination);
    const uint32_t n = static_cast<uint32_t>(text.size() + 1);
    for (int i = 0; i < 4; ++i) {
        out[i] = static_cast<unsigned char>(n >> (8 * i));
    }
    std::memcpy(out + 4, text.data(), text.size());
    // Clears one to four bytes, so the terminating NUL is written even when no padding is needed.
    std::memset(out + 4 + text.size(), 0, BodySize(n) - text.size());
    return out + BodySize(n);
}

const unsigned char* ReadBlockString(const void* source, std::string& text, size_t bytesLeft) {
    text.clear();
    const auto* in = static_cast<const unsigned char*>(source);
    // Even an empty text takes 8 bytes; this also keeps bytesLeft - 4 below from wrapping.
    if (bytesLeft < 8) {
        return nullptr;
    }
    uint32_t n = 0;
    for (int i = 0; i < 4; ++i) {
        n |= static_cast<uint32_t>(in[i]) << (8 * i);
    }
    if (n == 0 || BodySize(n) > bytesLeft - 4) {
        return nullptr;
    }
    std::string_view body(reinterpret_cast<const char*>(in + 4), n);
    // The first NUL must be the last of the n bytes, which rejects both a missing terminator and a
    // NUL inside the text.
    if (body.find('\0') != n - 1) {
        return nullptr;
    }
    text.assign(body.substr(0, n - 1));
    return in + BodySize(n);
}

namespace {

// The text must not point into the block itself, because resizing may move the block's storage.
template <typename Block>
void appendEntry(Block& block, std::string_view text) {
    size_t at = block.size();
    block.resize(at + BlockStringSize(text), 0);
    WriteBlockString(block.data() + at, text);
}

}  // namespace

void AppendBlockString(std::string& block, std::string_view text) {
    appendEntry(block, text);
}

void AppendBlockString(std::vector<std::uint8_t>& block, std::string_view text) {
    appendEntry(block, text);
}

bool ReadBlockString(plat::ByteReader& reader, std::string& text) {
    std::string_view rest = reader.Rest();
    const unsigned char* first = reinterpret_cast<const unsigned char*>(rest.data());
    const unsigned char* last = ReadBlockString(first, text, rest.size());
    if (last == nullptr) {
        return false;
    }
    // The returned address is that of the last unit, so 4 more bytes complete the step: 4 + 4 = 8
    // for "abc".
    return reader.Skip(static_cast<size_t>(last - first) + 4);
}

}  // namespace varnel
