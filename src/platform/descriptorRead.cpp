/*
 * Fills a caller's buffer from a descriptor, each read going on where the last one stopped; a late
 * error gives -1, whatever came before it.
 */
#include "platform/descriptorRead.h"

#include <unistd.h>

#include <cerrno>

namespace plat {

long ReadFullFromDescriptor(int fd, char* buffer, size_t size) {
    size_t done = 0;
    while (done < size) {
        const ssize_t n = read(fd, buffer + done, size - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return -1;
        }
        if (n == 0) {
            break;
        }
        done += static_cast<size_t>(n);
    }
    return static_cast<long>(done);
}

}  // namespace plat
