#include "platform/fileLock.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <string>

#include "platform/codePage.h"

namespace plat {

namespace {

int Open(std::string_view path, int flags, int* fd) {
    size_t lost = 0;
    const std::string disk = Utf8FromSjis(path, &lost);
    if (disk.empty() || lost != 0) {
        return disk.empty() ? ENOENT : EILSEQ;
    }
    *fd = open(disk.c_str(), flags | O_CLOEXEC | O_NOFOLLOW, 0666);
    return *fd >= 0 ? 0 : errno;
}

// The lock of an open file; on failure the file is closed.
int LockOrClose(int* fd) {
    if (flock(*fd, LOCK_EX | LOCK_NB) == 0) {
        return 0;
    }
    const int error = errno;
    close(*fd);
    *fd = -1;
    return error;
}

}  // namespace

FileLock::~FileLock() {
    Release();
}

int FileLock::Create(std::string_view path) {
    Release();
    // Created and locked through one descriptor, so nobody finds the new
    // file unheld in between.
    const int error = Open(path, O_RDWR | O_CREAT | O_EXCL, &fd_);
    return error != 0 ? error : LockOrClose(&fd_);
}

int FileLock::Hold(std::string_view path) {
    Release();
    const int error = Open(path, O_RDONLY, &fd_);
    return error != 0 ? error : LockOrClose(&fd_);
}

int FileLock::Adopt(int fd) {
    Release();
    fd_ = fd;
    return LockOrClose(&fd_);
}

void FileLock::Release() {
    if (fd_ >= 0) {
        close(fd_);
        fd_ = -1;
    }
}

bool FileLock::IsHeldByAnyone(std::string_view path) {
    FileLock probe;
    return probe.Hold(path) == EWOULDBLOCK;
}

}  // namespace plat
