#include "platform/mappedFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/codePage.h"

namespace plat {

MappedFile::~MappedFile() {
    Close();
}

int MappedFile::Open(std::string_view path) {
    Close();
    if (path.empty() || path.find('\0') != std::string_view::npos) {
        return ENOENT;
    }
    size_t lost = 0;
    const std::string disk = Utf8FromSjis(path, &lost);
    if (lost != 0) {
        return EILSEQ;
    }
    const int fd = ::open(disk.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return errno;
    }
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const int error = S_ISDIR(info.st_mode) ? EISDIR : (errno != 0 ? errno : EINVAL);
        ::close(fd);
        return error;
    }
    const size_t size = static_cast<size_t>(info.st_size);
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
