/*
 * Opens a database by first pinning its folder and then giving SQLite a path rebuilt from that
 * held folder. OpenDatabaseFile converts and holds the path, then passes the folder on;
 * OpenDatabaseFileIn is also the entry for callers that already hold one. Ownership of the folder
 * moves down the calls into the layer that opens the connection.
 */
#include "platform/databaseFile.h"

#include <sqlite3.h>

#include <cerrno>
#include <utility>

#include "platform/codePage.h"
#include "platform/databaseOpenGuard.h"
#include "platform/heldDatabaseLayer.h"
#include "platform/heldFolder.h"

namespace plat {

namespace {

// Holds the folder of the file at disk as HoldFileOf holds it: name is the
// file's name on disk; an errno value when the path cannot be held (ELOOP
// for a link the rule refuses).
int HoldDatabaseFolder(const std::string& disk, HeldFolder* folder, std::string* name) {
    size_t lost = 0;
    const std::string program = SjisFromUtf8(disk, &lost);
    // A name that Shift-JIS cannot carry stops here, since the converted path would name another
    // file.
    if (lost != 0) {
        return EILSEQ;
    }
    std::string held;
    if (const int error = HoldFileOf(program, folder, &held); error != 0) {
        return error;
    }
    *name = Utf8FromSjis(held);
    return 0;
}

}  // namespace

int OpenDatabaseFile(const std::string& disk, int flags, sqlite3** db,
                     const std::function<std::string(const std::string&)>& name, int* systemError) {
    *db = nullptr;
    HeldFolder folder;
    std::string file;
    if (const int error = HoldDatabaseFolder(disk, &folder, &file); error != 0) {
        if (systemError != nullptr) {
            *systemError = error;
        }
        return error == ELOOP ? SQLITE_CANTOPEN_SYMLINK : SQLITE_CANTOPEN;
    }
    return OpenDatabaseFileIn(std::move(folder), file, flags, db, name, systemError);
}

int OpenDatabaseFileIn(HeldFolder folder, const std::string& file, int flags, sqlite3** db,
                       const std::function<std::string(const std::string&)>& name,
                       int* systemError) {
    *db = nullptr;
    // Comes before the open, so that a fifo under the name fails instead of blocking.
    GuardDatabaseOpens();
    int unused = 0;
    int& error = systemError != nullptr ? *systemError : unused;
    std::string above;
    // Read while the folder is still ours, as the open below takes it; success also sets error to
    // 0.
    if (error = folder.DiskPath(&above); error != 0) {
        return SQLITE_CANTOPEN;
    }
    // "/" with "a.db" gives "/a.db", and "/data" gives "/data/a.db".
    const std::string path = above + (above.ends_with('/') ? "" : "/") + file;
    const std::string opened = name ? name(path) : path;
    const int rc =
        OpenInHeldFolder(std::move(folder), above, opened, flags | SQLITE_OPEN_NOFOLLOW, db);
    // Without a connection there is nothing to ask for details, so error stays 0.
    if (rc == SQLITE_OK || *db == nullptr) {
        return rc;
    }
    error = sqlite3_system_errno(*db);
    return sqlite3_extended_errcode(*db);
}

int OpenDatabaseBeside(sqlite3* db, int flags, sqlite3** beside) {
    return OpenBesideInHeldFolder(db, flags | SQLITE_OPEN_NOFOLLOW, beside);
}

bool DatabaseOpensFileAt(sqlite3* db, int fd) {
    return OpensFileAt(db, fd);
}

}  // namespace plat
