#include "platform/mappedFile.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "platform/fileSystem.h"
#include "platform/heldFolder.h"

namespace plat {

MappedFile::~MappedFile() {
    Close();
}

int MappedFile::Open(std::string_view path) {
    Close();
    // Opened as every reading by path is (OpenForReading): no link another
    // user may have put on the way or at the name, nothing but a regular
    // file, and the size mapped is the one fstat gives for this descriptor.
    int fd = -1;
    uint64_t length = 0;
    if (const int error = OpenForReading(path, &fd, &length); error != 0) {
        return error;
    }
    // Another user who may write the file could cut it short under the
    // mapping, and the reader would die at its next read (SIGBUS).
    if (!OnlyOwnOrRootMayChange(fd) || length > SIZE_MAX) {
        ::close(fd);
        return length > SIZE_MAX ? EFBIG : EPERM;
    }
    const size_t size = static_cast<size_t>(length);
    if (size > 0) {
        void* mapping = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
        if (mapping == MAP_FAILED) {
            const int error = errno;
            ::close(fd);
            return error;
        }
        data_ = static_cast<const std::uint8_t*>(mapping);
    }
    ::close(fd);  // the mapping keeps the file
    size_ = size;
    open_ = true;
    return 0;
}

void MappedFile::Close() {
    if (data_ != nullptr) {
        munmap(const_cast<std::uint8_t*>(data_), size_);
    }
    data_ = nullptr;
    size_ = 0;
    open_ = false;
}

}  // namespace plat
