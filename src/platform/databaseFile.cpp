#include "platform/databaseFile.h"

#include <sqlite3.h>

#include <cerrno>

#include "platform/codePage.h"
#include "platform/databaseOpenGuard.h"
#include "platform/heldFolder.h"

namespace plat {

namespace {

// The path of the file at disk with no link on it, reached as HoldFileOf
// reaches a file; an errno value when the path cannot be held (ELOOP for a
// link the rule refuses).
int LinkFreePath(const std::string& disk, std::string* path) {
    size_t lost = 0;
    const std::string program = SjisFromUtf8(disk, &lost);
    if (lost != 0) {
        return EILSEQ;
    }
    HeldFolder folder;
    std::string name;
    if (const int error = HoldFileOf(program, &folder, &name); error != 0) {
        return error;
    }
    std::string above;
    if (const int error = folder.DiskPath(&above); error != 0) {
        return error;
    }
    *path = above + (above.ends_with('/') ? "" : "/") + Utf8FromSjis(name);
    return 0;
}

}  // namespace

int OpenDatabaseFile(const std::string& disk, int flags, sqlite3** db,
                     const std::function<std::string(const std::string&)>& name, int* systemError) {
    *db = nullptr;
    GuardDatabaseOpens();
    int unused = 0;
    int& error = systemError != nullptr ? *systemError : unused;
    std::string path;
    if (error = LinkFreePath(disk, &path); error != 0) {
        return error == ELOOP ? SQLITE_CANTOPEN_SYMLINK : SQLITE_CANTOPEN;
    }
    const std::string opened = name ? name(path) : path;
    const int rc = sqlite3_open_v2(opened.c_str(), db, flags | SQLITE_OPEN_NOFOLLOW, nullptr);
    if (rc == SQLITE_OK || *db == nullptr) {
        return rc;
    }
    error = sqlite3_system_errno(*db);
    return sqlite3_extended_errcode(*db);
}

}  // namespace plat
