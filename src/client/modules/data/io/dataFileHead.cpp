#include "client/modules/data/io/dataFileHead.h"

#include <unistd.h>

#include <cerrno>

#include "platform/fileSystem.h"

int ReadFileHead(std::string_view path, size_t maxBytes, std::string& bytes) {
    bytes.clear();
    // Opened as every reading by path is: a link another user put at the
    // name, or a fifo that would hold the window, is refused.
    int opened = -1;
    uint64_t size = 0;
    if (const int error = plat::OpenForReading(path, &opened, &size); error != 0) {
        return error;
    }
    const int error = plat::ReadFromDescriptorUpTo(opened, maxBytes, &bytes);
    close(opened);
    if (error == EFBIG) {
        return 0;
    }
    if (error != 0) {
        bytes.clear();
    }
    return error;
}
