/*
 * Opens a stream by mode: reads go to the platform's opener, other modes to fopen under the
 * converted name.
 */
#include "lib/segment/segFile.h"

#include <cerrno>
#include <string>

#include "platform/codePage.h"
#include "platform/fileSystem.h"

std::FILE* OpenSegFile(const char* path, const char* mode) {
    if (path == nullptr || *path == '\0') {
        errno = ENOENT;
        return nullptr;
    }
    // Only the first letter chooses, so "r" and "rb" open alike.
    if (mode[0] == 'r') {
        return plat::OpenStreamForReading(path);
    }
    size_t lost = 0;
    std::string name = plat::Utf8FromSjis(path, &lost);
    if (lost != 0) {
        errno = EILSEQ;
        return nullptr;
    }
    return std::fopen(name.c_str(), mode);
}
