// Makes a file the code under test keeps open behave as on a full disk: its
// descriptor is pointed at /dev/full, so every write that reaches it fails
// with ENOSPC.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace testsupport {

// False when no descriptor of this process has the file open.
inline bool FillDiskUnder(const std::string& path) {
    std::error_code error;
    const std::filesystem::path wanted = std::filesystem::canonical(path, error);
    if (error) {
        return false;
    }
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
        std::error_code unreadable;
        if (std::filesystem::read_symlink(entry.path(), unreadable) != wanted) {
            continue;
        }
        const int fd = std::stoi(entry.path().filename().string());
        const int full = open("/dev/full", O_WRONLY | O_CLOEXEC);
        const bool pointed = full >= 0 && dup2(full, fd) == fd;
        if (full >= 0) {
            close(full);
        }
        return pointed;
    }
    return false;
}

}  // namespace testsupport
