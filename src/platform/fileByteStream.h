// Reads a little-endian layout from a file front to back through a small
// window of its bytes, for files too large to hold whole beside what is made
// of them. Reads as ByteReader does: a read that needs more bytes than the
// file has left fails and leaves the stream failed, and so does a read error.
// A view that Bytes gives stays valid until the next read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace plat {

class FileByteStream {
  public:
    FileByteStream() = default;
    ~FileByteStream();
    FileByteStream(const FileByteStream&) = delete;
    FileByteStream& operator=(const FileByteStream&) = delete;

    // 0 or an errno value; a stream that was open is closed first and the
    // new one starts at the file's first byte.
    int Open(std::string_view path);
    // The same for a file open as fd, read from its first byte; the stream
    // owns fd from then on, and closes it also on failure.
    int Adopt(int fd);
    // Starts again at the first byte of the file it has open.
    int Rewind();

    bool U16(uint16_t* value);
    bool U32(uint32_t* value);
    bool U64(uint64_t* value);
    bool Bytes(size_t count, std::string_view* bytes);

    bool Failed() const { return failed_; }
    size_t Remaining() const { return failed_ ? 0 : static_cast<size_t>(size_ - consumed_); }

  private:
    void Close();
    // Closed, at the start, not failed.
    void Restart();
    // Points bytes at the next count bytes and steps past them, reading more
    // of the file into the window when it holds fewer.
    bool Take(size_t count, std::string_view* bytes);
    bool Fill(size_t count);

    int fd_ = -1;
    uint64_t size_ = 0;
    uint64_t consumed_ = 0;
    std::string window_;
    size_t at_ = 0;
    bool failed_ = false;
};

}  // namespace plat
