#include "platform/databaseOpenGuard.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>

#include "platform/databaseFile.h"
#include "support/tempDir.h"

namespace {

// Opens the database as a memory is opened and reads it: SQLite's answer.
int OpenAndRead(const std::string& path) {
    sqlite3* db = nullptr;
    int rc = plat::OpenDatabaseFile(path, SQLITE_OPEN_READWRITE, &db);
    if (rc == SQLITE_OK) {
        rc = sqlite3_exec(db, "SELECT count(*) FROM t", nullptr, nullptr, nullptr);
    }
    sqlite3_close_v2(db);
    return rc;
}

// A fifo someone put in the place of a database's journal (or a socket) gets
// an answer at once, where the journal's open waited for the fifo's writer.
TEST(DatabaseOpenGuard, AFifoBesideADatabaseIsRefusedWithoutWaiting) {
    testsupport::TempDir dir;
    const std::string path = dir.File("memory.db");
    sqlite3* db = nullptr;
    ASSERT_EQ(
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr),
        SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(db, "CREATE TABLE t(x); INSERT INTO t VALUES(1);", nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close_v2(db);
    const std::string journal = path + "-journal";
    ASSERT_EQ(mkfifo(journal.c_str(), 0666), 0);

    auto answer = std::async(std::launch::async, OpenAndRead, path);
    if (answer.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
        // Lets the waiting open go so that the test ends.
        const int writer = open(journal.c_str(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0) {
            close(writer);
        }
        FAIL() << "the open waited on the fifo in the journal's place";
    }
    answer.get();
    struct stat status {};
    ASSERT_EQ(lstat(journal.c_str(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));

    // Without the fifo the same file opens and reads as before.
    ASSERT_EQ(unlink(journal.c_str()), 0);
    EXPECT_EQ(OpenAndRead(path), SQLITE_OK);
}

}  // namespace
