// SQLite opens the journal and write-ahead log files beside a database by
// their names. In a folder someone else may change, a fifo put in such a
// name's place held the open (and the window) until someone wrote to it. The
// guard makes every file SQLite opens open without waiting and refuses one
// that is a fifo or a socket.
#pragma once

namespace plat {

// Installs the guard in SQLite's default file layer; idempotent. Called
// before the first database open, while no other thread uses SQLite.
void GuardDatabaseOpens();

}  // namespace plat
