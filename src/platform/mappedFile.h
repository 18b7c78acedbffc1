// A file mapped read-only into memory, for readers that seek around a large
// data file many times per operation (an index walk): each read is a bounds
// checked copy from the mapping instead of a system call. The program's
// path text is Shift-JIS; the name on disk is converted here.
//
// A file cut short while it is mapped ends the reader at its next read past
// the new end (SIGBUS), so only a file that no user but root and the user
// may write is mapped (those of the install tree are); another is refused.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace plat {

class MappedFile {
  public:
    MappedFile() = default;
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    // 0 or an errno value; an empty file maps as zero bytes. A mapping that
    // was open is closed first. The file is opened as OpenForReading opens
    // it (fileSystem.h): a link another user may have put on the way or at
    // the name is ELOOP, a folder EISDIR, a fifo or device ENOTSUP, and a
    // file another user may write EPERM.
    int Open(std::string_view path);
    void Close();
    bool IsOpen() const { return open_; }
    std::span<const std::uint8_t> Bytes() const { return {data_, size_}; }

  private:
    const std::uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
    bool open_ = false;
};

}  // namespace plat
