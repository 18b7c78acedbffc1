/*
 * Writes numbers lowest byte first into a caller's string or byte vector, and reads them back from
 * a view. The writer's fields end in Append, which picks the container through the variant;
 * PatchU32 alone goes back over bytes already written, through At. The reader's fields go through
 * Take, the one place that moves the offset or marks the reader failed.
 */
#include "platform/byteBuffer.h"

namespace plat {

// The buffer is held by pointer, so it must outlive the writer.
ByteWriter::ByteWriter(std::string& out) : out_(&out), start_(out.size()) {}

ByteWriter::ByteWriter(std::vector<uint8_t>& out) : out_(&out), start_(out.size()) {}

void ByteWriter::Append(const char* bytes, size_t count) {
    std::visit([&](auto* buffer) { buffer->insert(buffer->end(), bytes, bytes + count); }, out_);
}

// The pointer holds only until the next append, which may move the buffer's storage.
char* ByteWriter::At(size_t offset) {
    return std::visit(
        [&](auto* buffer) { return reinterpret_cast<char*>(buffer->data()) + start_ + offset; },
        out_);
}

size_t ByteWriter::Size() const {
    return std::visit([](const auto* buffer) { return buffer->size(); }, out_) - start_;
}

void ByteWriter::U8(uint8_t value) {
    char byte = static_cast<char>(value);
    Append(&byte, 1);
}

void ByteWriter::U16(uint16_t value) {
    char bytes[2] = {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
    Append(bytes, sizeof bytes);
}

void ByteWriter::U32(uint32_t value) {
    char bytes[4];
    for (int i = 0; i < 4; ++i) {
        bytes[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
    Append(bytes, sizeof bytes);
}

void ByteWriter::I32(int32_t value) {
    U32(static_cast<uint32_t>(value));
}

void ByteWriter::U64(uint64_t value) {
    // Low half first, which keeps the eight bytes little-endian as a whole.
    U32(static_cast<uint32_t>(value & 0xFFFFFFFFu));
    U32(static_cast<uint32_t>(value >> 32));
}

void ByteWriter::Bytes(std::string_view bytes) {
    Append(bytes.data(), bytes.size());
}

void ByteWriter::Zeros(size_t count) {
    static constexpr char kZeros[16] = {};
    while (count > 0) {
        size_t chunk = count < sizeof kZeros ? count : sizeof kZeros;
        Append(kZeros, chunk);
        count -= chunk;
    }
}

void ByteWriter::PadTo4() {
    // At size 5 this gives 4 - 1 = 3 zeros; at size 8 the outer remainder turns 4 into 0.
    Zeros((4 - Size() % 4) % 4);
}

bool ByteWriter::PatchU32(size_t offset, uint32_t value) {
    // Tested by subtraction because offset + 4 could wrap for a huge offset; the first test keeps
    // the subtraction from wrapping.
    if (offset > Size() || Size() - offset < 4) {
        return false;
    }
    char* target = At(offset);
    for (int i = 0; i < 4; ++i) {
        target[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
    return true;
}

bool ByteReader::Take(size_t count, const unsigned char** data) {
    // offset_ never passes the end, so the difference cannot wrap, however large count is.
    if (failed_ || bytes_.size() - offset_ < count) {
        failed_ = true;
        *data = nullptr;
        return false;
    }
    *data = reinterpret_cast<const unsigned char*>(bytes_.data()) + offset_;
    offset_ += count;
    return true;
}

uint64_t ByteReader::ReadLittleEndian(size_t width, bool* ok) {
    const unsigned char* data;
    *ok = Take(width, &data);
    uint64_t value = 0;
    // After a failed Take data is null; testing ok keeps the loop off it and leaves the value
    // zero.
    for (size_t i = 0; *ok && i < width; ++i) {
        value |= static_cast<uint64_t>(data[i]) << (8 * i);
    }
    return value;
}

bool ByteReader::U8(uint8_t* value) {
    bool ok;
    *value = static_cast<uint8_t>(ReadLittleEndian(1, &ok));
    return ok;
}

bool ByteReader::U16(uint16_t* value) {
    bool ok;
    *value = static_cast<uint16_t>(ReadLittleEndian(2, &ok));
    return ok;
}

bool ByteReader::U32(uint32_t* value) {
    bool ok;
    *value = static_cast<uint32_t>(ReadLittleEndian(4, &ok));
    return ok;
}

bool ByteReader::I32(int32_t* value) {
    bool ok;
    *value = static_cast<int32_t>(static_cast<uint32_t>(ReadLittleEndian(4, &ok)));
    return ok;
}

bool ByteReader::U64(uint64_t* value) {
    bool ok;
    *value = ReadLittleEndian(8, &ok);
    return ok;
}

bool ByteReader::Bytes(size_t count, std::string_view* bytes) {
    const unsigned char* data;
    bool ok = Take(count, &data);
    *bytes = ok ? std::string_view(reinterpret_cast<const char*>(data), count) : std::string_view();
    return ok;
}

bool ByteReader::Skip(size_t count) {
    const unsigned char* data;
    return Take(count, &data);
}

bool ByteReader::AlignTo4() {
    // Goes through Take even for zero bytes, so an aligned reader that has failed still answers
    // false.
    return Skip((4 - offset_ % 4) % 4);
}

}  // namespace plat
