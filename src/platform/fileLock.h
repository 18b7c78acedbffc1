// An advisory lock on a file (flock), held while the object holds it. The
// system drops the locks of a process that ends, however it ends, so a file
// that no process holds was left behind by one that is gone. Paths are the
// program's Shift-JIS paths.
#pragma once

#include <string_view>

namespace plat {

class FileLock {
  public:
    FileLock() = default;
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Creates the file, empty, and holds it: 0, EEXIST when the name is
    // taken, or the system's error number.
    int Create(std::string_view path);
    // Holds an existing file (again, after it was replaced by a new one of
    // the name): 0, EWOULDBLOCK while another holder has it, or the error.
    int Hold(std::string_view path);
    // Holds the file open as fd, which the lock then owns (closed on
    // failure): 0, EWOULDBLOCK while another holder has it, or the error.
    int Adopt(int fd);
    void Release();
    bool IsHeld() const { return fd_ >= 0; }

    // Whether a holder, in this process or another, has the file.
    static bool IsHeldByAnyone(std::string_view path);

  private:
    int fd_ = -1;
};

}  // namespace plat
