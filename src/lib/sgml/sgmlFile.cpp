#include "lib/sgml/sgmlFile.h"

#include <cstdint>

#include "platform/fileSystem.h"

namespace sgmlfile {

FILE* OpenRegular(const std::string& path, long* size) {
    // Reached as every reading by path is: never through a link another user
    // may have put there, never waiting on a fifo, a regular file only.
    uint64_t length = 0;
    FILE* file = plat::OpenStreamForReading(path, &length);
    if (file != nullptr && size != nullptr) {
        *size = static_cast<long>(length);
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
