#include "lib/sgml/sgmlFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/codePage.h"

namespace sgmlfile {

FILE* OpenRegular(const std::string& path, long* size) {
    if (path.empty()) {
        return nullptr;
    }
    // Paths are program text; names on disk are UTF-8. A path that cannot
    // be converted would name some other file.
    size_t lost = 0;
    std::string name = plat::Utf8FromSjis(path, &lost);
    if (lost != 0) {
        return nullptr;
    }
    // O_NONBLOCK keeps open() from waiting for a FIFO's writer; the type is
    // checked on the open descriptor, so nothing can be swapped in between.
    int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return nullptr;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return nullptr;
    }
    FILE* file = ::fdopen(fd, "rb");
    if (file == nullptr) {
        ::close(fd);
        return nullptr;
    }
    if (size != nullptr) {
        *size = static_cast<long>(st.st_size);
    }
    return file;
}

std::string DirOf(std::string_view path) {
    size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

std::string Resolve(std::string_view baseDir, std::string_view systemId) {
    if (!systemId.empty() && systemId.front() == '/') {
        return std::string(systemId);
    }
    return std::string(baseDir) + std::string(systemId);
}

}  // namespace sgmlfile
