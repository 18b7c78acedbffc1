/*
 * Judges a folder by two tests, the type of its file system and its owner and permission bits,
 * either of which is enough; the overloads start from a path, a held folder or a status already
 * read.
 */
#include "components/sharevault/networkFolder.h"

#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include "platform/codePage.h"

namespace {

bool IsNetworkFileSystem(const struct statfs& info) {
    // f_type can be a signed type, so the cast lets values with the high bit set, such as
    // 0xFF534D42, match their case.
    switch (static_cast<unsigned long>(info.f_type)) {
        case 0x6969UL:      // NFS
        case 0xFF534D42UL:  // CIFS
        case 0xFE534D42UL:  // SMB2
        case 0x517BUL:      // SMB
        case 0x5346414FUL:  // AFS
        case 0x00C36400UL:  // Ceph
            return true;
        default:
            return false;
    }
}

bool IsTeamFolder(const struct stat& info) {
    const bool everyoneWrites = (info.st_mode & S_IWOTH) != 0;
    // This must come before the owner test: a folder of mode 1777 owned by root would otherwise
    // count as another user's.
    if (everyoneWrites && (info.st_mode & S_ISVTX) != 0) {
        return false;
    }
    return everyoneWrites || info.st_uid != geteuid() ||
           ((info.st_mode & S_IWGRP) != 0 && info.st_gid != getegid());
}

}  // namespace

bool IsNetworkFolder(const std::string& path) {
    size_t lost = 0;
    std::string disk = plat::Utf8FromSjis(path, &lost);
    struct stat info {};
    if (lost != 0 || stat(disk.c_str(), &info) != 0) {
        return false;
    }
    if (!S_ISDIR(info.st_mode)) {
        // "/srv/tm/a.tmdb" is cut to "/srv/tm/", and info is read again so that both tests below
        // see the folder, not the file.
        disk.resize(disk.rfind('/') + 1);
        if (stat(disk.c_str(), &info) != 0) {
            return false;
        }
    }
    struct statfs system {};
    return (statfs(disk.c_str(), &system) == 0 && IsNetworkFileSystem(system)) ||
           IsTeamFolder(info);
}

bool IsNetworkFolder(const plat::HeldFolder& folder) {
    struct stat info {};
    return folder.FolderStatus(&info) == 0 && IsNetworkFolder(info, IsOnNetworkFileSystem(folder));
}

bool IsNetworkFolder(const struct stat& folder, bool networkFileSystem) {
    return networkFileSystem || IsTeamFolder(folder);
}

bool IsOnNetworkFileSystem(const plat::HeldFolder& folder) {
    struct statfs system {};
    return folder.FileSystemStatus(&system) == 0 && IsNetworkFileSystem(system);
}
