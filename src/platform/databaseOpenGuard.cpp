#include "platform/databaseOpenGuard.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>

#include "platform/heldDatabaseLayer.h"

namespace plat {

namespace {

// open(2) as SQLite calls it, never waiting for a fifo's other end: the file
// is opened without blocking (in a held database folder, relative to it), a
// fifo or socket is refused (ENXIO, which SQLite reports as a file it cannot
// open), and any other keeps the flags asked for.
int OpenNeverWaiting(const char* path, int flags, mode_t mode) {
    const int fd = OpenAsHeld(path, flags | O_NONBLOCK, mode);
    if (fd < 0) {
        return fd;
    }
    struct stat status {};
    int error = fstat(fd, &status) != 0 ? errno : 0;
    if (error == 0 && (S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode))) {
        error = ENXIO;
    }
    if (error == 0 && (flags & O_NONBLOCK) == 0 &&
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        error = errno;
    }
    if (error != 0) {
        close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

}  // namespace

void GuardDatabaseOpens() {
    static std::once_flag once;
    std::call_once(once, [] {
        sqlite3_vfs* layer = sqlite3_vfs_find("unix");
        layer->xSetSystemCall(layer, "open",
                              reinterpret_cast<sqlite3_syscall_ptr>(OpenNeverWaiting));
    });
}

}  // namespace plat
