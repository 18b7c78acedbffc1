/*
 * Serves little-endian integers and byte runs from a file through a string window that is refilled
 * in chunks. The typed reads all go through Take, which checks the count against the file's size
 * at opening, calls Fill when the window holds too few bytes, and returns a view into the window.
 * size_ and consumed_ count over the whole file, while at_ is the place inside the window. A
 * failed read sets failed_, and later reads fail too until the stream is rewound or opened anew.
 */
#include "platform/fileByteStream.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/byteBuffer.h"
#include "platform/fileSystem.h"

namespace plat {

namespace {

// Bytes read from the file at a time.
constexpr size_t kChunk = 64 * 1024;

}  // namespace

FileByteStream::~FileByteStream() {
    Close();
}

void FileByteStream::Close() {
    if (fd_ >= 0) {
        close(fd_);
        fd_ = -1;
    }
}

void FileByteStream::Restart() {
    Close();
    size_ = 0;
    consumed_ = 0;
    window_.clear();
    at_ = 0;
    failed_ = false;
}

int FileByteStream::Open(std::string_view path) {
    Restart();
    const int error = OpenForReading(path, &fd_, &size_);
    if (error != 0) {
        fd_ = -1;
        failed_ = true;
    }
    return error;
}

int FileByteStream::Adopt(int fd) {
    Restart();
    fd_ = fd;
    struct stat info {};
    if (fstat(fd_, &info) != 0) {
        const int error = errno;
        Close();
        failed_ = true;
        return error;
    }
    size_ = static_cast<uint64_t>(info.st_size);
    // An adopted descriptor may stand anywhere in the file, so it is moved to byte 0 to agree with
    // consumed_.
    return Rewind();
}

int FileByteStream::Rewind() {
    if (fd_ < 0 || lseek(fd_, 0, SEEK_SET) != 0) {
        failed_ = true;
        return fd_ < 0 ? EBADF : errno;
    }
    consumed_ = 0;
    window_.clear();
    at_ = 0;
    failed_ = false;
    return 0;
}

bool FileByteStream::Fill(size_t count) {
    window_.erase(0, at_);
    at_ = 0;
    const size_t want = std::max(count, kChunk);
    while (window_.size() < count) {
        const size_t held = window_.size();
        // With 2 bytes held and 4 wanted this makes room for 65538, so one read can bring a full
        // chunk.
        window_.resize(std::max(held + kChunk, want));
        const ssize_t n = read(fd_, window_.data() + held, window_.size() - held);
        if (n < 0 && errno == EINTR) {
            window_.resize(held);
            continue;
        }
        // A file that shrank while it was read ends early.
        window_.resize(held + static_cast<size_t>(std::max<ssize_t>(n, 0)));
        if (n <= 0) {
            return false;
        }
    }
    return true;
}

bool FileByteStream::Take(size_t count, std::string_view* bytes) {
    // consumed_ never passes size_, so the subtraction can't wrap, and a huge count is refused
    // before the window grows for it.
    if (failed_ || size_ - consumed_ < count || (window_.size() - at_ < count && !Fill(count))) {
        failed_ = true;
        *bytes = std::string_view();
        return false;
    }
    *bytes = std::string_view(window_).substr(at_, count);
    at_ += count;
    consumed_ += count;
    return true;
}

bool FileByteStream::U16(uint16_t* value) {
    std::string_view bytes;
    *value = 0;
    return Take(2, &bytes) && ByteReader(bytes).U16(value);
}

bool FileByteStream::U32(uint32_t* value) {
    std::string_view bytes;
    *value = 0;
    return Take(4, &bytes) && ByteReader(bytes).U32(value);
}

bool FileByteStream::U64(uint64_t* value) {
    std::string_view bytes;
    *value = 0;
    return Take(8, &bytes) && ByteReader(bytes).U64(value);
}

bool FileByteStream::Bytes(size_t count, std::string_view* bytes) {
    return Take(count, bytes);
}

}  // namespace plat
