// Opens a SQLite database by its path where the file's folder may be another
// user's to change (a team's share, a folder of received files). SQLite takes
// a path, not a folder held open: the path it is handed is the file's as
// HoldFileOf reaches it (heldFolder.h: a link on the way is followed only in a
// folder nobody else may change, any other is refused), with every link
// resolved, and SQLite is told to refuse any link on it
// (SQLITE_OPEN_NOFOLLOW). A link someone puts in the file's place or on the
// way after that is refused, never followed. The folder stays held for the
// connection's life: the file, its journal, write-ahead log and shared-memory
// file are opened, looked up and removed in that folder (heldDatabaseLayer.h),
// also when someone swaps the folder's name for another folder meanwhile.
#pragma once

#include <functional>
#include <string>

#include "platform/heldFolder.h"

struct sqlite3;

namespace plat {

// sqlite3_open_v2 of the database file at disk (its path on disk, UTF-8) with
// flags. name, when given, makes what SQLite opens from the path (a URI with
// parameters, with SQLITE_OPEN_URI among the flags). Answers SQLITE_OK or
// SQLite's extended result code: SQLITE_CANTOPEN_SYMLINK for a link refused.
// *db is whatever connection SQLite made, also on a failure: the caller
// closes it. systemError, when given, is the system's errno value of a
// failure to reach or open the file (ENOENT: it, or a folder on its way, is
// missing), 0 for none: the open itself tells a missing file from a refused
// one, where a look before it would judge a file that may change meanwhile.
int OpenDatabaseFile(const std::string& disk, int flags, sqlite3** db,
                     const std::function<std::string(const std::string&)>& name = {},
                     int* systemError = nullptr);

// The same for the file of the name, byte for byte as it is on disk (one an
// earlier build named by Shift-JIS bytes too), in the folder held, which
// the connection holds from here on.
int OpenDatabaseFileIn(HeldFolder folder, const std::string& file, int flags, sqlite3** db,
                       const std::function<std::string(const std::string&)>& name = {},
                       int* systemError = nullptr);

// A second connection, with flags, to the file the connection db, made by
// OpenDatabaseFile, has open: for work on another thread (a rewriting, a
// save beside the searches). It is opened in the folder db holds, by the
// file's name there, never by the path again (where another folder may bear
// the name now), and only while that name still bears db's file (device and
// inode); else SQLITE_CANTOPEN, with *beside null, as for any failure.
int OpenDatabaseBeside(sqlite3* db, int flags, sqlite3** beside);

// Whether the connection db, made by OpenDatabaseFile or OpenDatabaseFileIn,
// has open the very file open at fd (a file just made there, say): another
// put in its name's place before SQLite opened it is not (one device and
// inode, taken as the open took the file, whatever the name holds now).
bool DatabaseOpensFileAt(sqlite3* db, int fd);

}  // namespace plat
