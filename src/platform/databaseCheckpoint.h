// Writes back what a SQLite database in write-ahead-log mode still keeps in
// its log, so that a copy of the database file alone holds every committed
// change, even while another connection has the database open.
#pragma once

#include <string_view>

namespace plat {

// The path is program text (Shift-JIS). 0 when the file holds every
// committed change (also a database without a log, a file that cannot be
// written, or one that is not a database); ENOENT for a missing file; ELOOP
// for one reached through a link OpenDatabaseFile refuses; EBUSY when
// another connection's reading or writing kept part of the log back; EIO
// for another failure.
int CheckpointDatabaseFile(std::string_view path);

}  // namespace plat
