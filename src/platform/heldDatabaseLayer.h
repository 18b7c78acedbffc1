// SQLite's file layer for a database whose folder is held (databaseFile.h).
// SQLite names every file it works on by a path: the database, its journal,
// write-ahead log and shared-memory file, which it opens, looks up and
// deletes by name at any time of the connection's life. In a folder another
// user may rename in, such a path may lead elsewhere by the time it is used
// (the folder exchanged for another with RENAME_EXCHANGE). Each connection
// opened here gets a layer of its own over the process's default one, which
// keeps the folder held for the connection's life; while SQLite's unix layer
// works for the connection, every file of that folder it names is opened,
// looked up and removed relative to the held folder (never through a link),
// and a name the connection's files give elsewhere (a super-journal a
// journal names) is refused.
#pragma once

#include <sys/types.h>

#include <string>

#include "platform/heldFolder.h"

struct sqlite3;

namespace plat {

// sqlite3_open_v2 of opened with flags through a layer that holds folder
// until the connection closes. above is the folder's path on disk as
// DiskPath gave it; opened names a file in it (that path, or a URI of it).
int OpenInHeldFolder(HeldFolder folder, const std::string& above, const std::string& opened,
                     int flags, sqlite3** db);

// sqlite3_open_v2 with flags of the file the connection db, made by
// OpenInHeldFolder, has open as "main": by the name it has in the folder db
// holds, through a layer that holds that folder too. SQLITE_CANTOPEN, with
// *beside null, when the name bears another file now (not db's by device and
// inode: someone renamed one in its place); SQLITE_MISUSE when db holds no
// folder.
int OpenBesideInHeldFolder(sqlite3* db, int flags, sqlite3** beside);

// Whether the file the connection db, made by OpenInHeldFolder, opened as
// "main" is the one open at fd (one device and inode); false for a
// connection made otherwise.
bool OpensFileAt(sqlite3* db, int fd);

// open(2) as SQLite's unix layer asks it (see databaseOpenGuard.cpp): for a
// file of the folder held by the connection this thread works for, opened
// relative to that folder without following a link; outside it, nothing is
// created or opened for writing (EACCES) and the rest opens by path.
int OpenAsHeld(const char* path, int flags, mode_t mode);

}  // namespace plat
