#include "platform/databaseCheckpoint.h"

#include <sqlite3.h>

#include <cerrno>
#include <string>

#include "platform/codePage.h"
#include "platform/databaseFile.h"

namespace plat {
namespace {

constexpr int kBriefBusyMs = 300;

}  // namespace

int CheckpointDatabaseFile(std::string_view path) {
    size_t lost = 0;
    const std::string disk = Utf8FromSjis(path, &lost);
    if (lost != 0) {
        return ENOENT;
    }
    // The database is opened as a memory is, whatever folder it lies in: a
    // link someone put in its place or on the way is refused.
    sqlite3* db = nullptr;
    if (const int rc = OpenDatabaseFile(disk, SQLITE_OPEN_READWRITE, &db); rc != SQLITE_OK) {
        const int error = rc == SQLITE_CANTOPEN_SYMLINK                         ? ELOOP
                          : db != nullptr && sqlite3_system_errno(db) == ENOENT ? ENOENT
                                                                                : EIO;
        sqlite3_close_v2(db);
        return error;
    }
    // Waits a moment for the other connections' transactions to end: the
    // window waits for the answer and answers no key meanwhile; a lock held
    // longer is EBUSY, which the caller tells the user to try again later.
    sqlite3_busy_timeout(db, kBriefBusyMs);
    int logFrames = 0;
    int written = 0;
    // A connection finds the log when it first reads the database.
    int rc = sqlite3_exec(db, "SELECT 1 FROM sqlite_master LIMIT 1", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_FULL, &logFrames, &written);
    }
    sqlite3_close_v2(db);
    switch (rc) {
        case SQLITE_OK:
            return written == logFrames ? 0 : EBUSY;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return EBUSY;
        case SQLITE_READONLY:
        case SQLITE_NOTADB:
            return 0;
        default:
            return EIO;
    }
}

}  // namespace plat
