// Little-endian binary layouts written field by field (document files,
// settings blocks, channel records) and read back with every length checked
// against the bytes left. Neither side ever copies a C++ struct.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace plat {

// Appends to a caller's growable buffer. Offsets (Size, PadTo4, PatchU32)
// count from where the buffer ended when the writer was made, so a block
// embedded in a larger buffer is aligned relative to its own start.
class ByteWriter {
  public:
    explicit ByteWriter(std::string& out);
    explicit ByteWriter(std::vector<uint8_t>& out);

    void U8(uint8_t value);
    void U16(uint16_t value);
    void U32(uint32_t value);
    void I32(int32_t value);
    void U64(uint64_t value);
    void Bytes(std::string_view bytes);
    void Zeros(size_t count);
    // Zero bytes up to the next multiple of 4 (none when already aligned).
    void PadTo4();
    // Overwrites the four bytes at offset with value; false (and nothing
    // written) when they lie outside what was written so far.
    bool PatchU32(size_t offset, uint32_t value);

    // Bytes written through this writer.
    size_t Size() const;

  private:
    void Append(const char* bytes, size_t count);
    char* At(size_t offset);

    std::variant<std::string*, std::vector<uint8_t>*> out_;
    size_t start_;
};

// Reads a little-endian layout from a fixed range of bytes. A read that needs
// more bytes than are left fails, sets its output to zero (or empty) and
// leaves the reader failed: every later read fails too, so a caller may
// check Failed() once after a group of reads.
class ByteReader {
  public:
    // Reads nothing until a reader of some bytes is assigned to it.
    ByteReader() = default;
    explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}
    ByteReader(const void* bytes, size_t size) : bytes_(static_cast<const char*>(bytes), size) {}

    bool U8(uint8_t* value);
    bool U16(uint16_t* value);
    bool U32(uint32_t* value);
    bool I32(int32_t* value);
    bool U64(uint64_t* value);
    // A view of the next count bytes (into the reader's source).
    bool Bytes(size_t count, std::string_view* bytes);
    bool Skip(size_t count);
    // Skips to the next multiple of 4 from the start; the padding must exist.
    bool AlignTo4();

    bool Failed() const { return failed_; }
    size_t Offset() const { return offset_; }
    size_t Remaining() const { return failed_ ? 0 : bytes_.size() - offset_; }
    // The bytes not read yet (empty once failed).
    std::string_view Rest() const { return failed_ ? std::string_view() : bytes_.substr(offset_); }

  private:
    // Points data at the next count bytes and steps past them; false (and the
    // reader failed) when they are not there.
    bool Take(size_t count, const unsigned char** data);
    uint64_t ReadLittleEndian(size_t width, bool* ok);

    std::string_view bytes_;
    size_t offset_ = 0;
    bool failed_ = false;
};

}  // namespace plat
