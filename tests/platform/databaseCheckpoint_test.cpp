#include "platform/databaseCheckpoint.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "platform/codePage.h"
#include "support/tempDir.h"

namespace {

int CountRows(const std::string& path) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* count = nullptr;
    int rows = -1;
    if (sqlite3_prepare_v2(db, "SELECT count(*) FROM t", -1, &count, nullptr) == SQLITE_OK &&
        sqlite3_step(count) == SQLITE_ROW) {
        rows = sqlite3_column_int(count, 0);
    }
    sqlite3_finalize(count);
    sqlite3_close_v2(db);
    return rows;
}

// A database another connection holds open with changes still in its log:
// after the checkpoint a copy of the file alone has them all.
TEST(DatabaseCheckpoint, CopyOfTheFileAloneHoldsWhatTheOpenLogHeld) {
    testsupport::TempDir dir;
    const std::string path = dir.File("データ.db");
    sqlite3* writer = nullptr;
    ASSERT_EQ(
        sqlite3_open_v2(path.c_str(), &writer, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr),
        SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(writer,
                           "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;"
                           "CREATE TABLE t(x); INSERT INTO t VALUES(1), (2), (3);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    std::filesystem::copy_file(path, dir.File("before.db"));
    EXPECT_NE(CountRows(dir.File("before.db")), 3);

    EXPECT_EQ(plat::CheckpointDatabaseFile(plat::Sjis(path)), 0);
    std::filesystem::copy_file(path, dir.File("after.db"));
    EXPECT_EQ(CountRows(dir.File("after.db")), 3);
    sqlite3_close_v2(writer);

    dir.Write("plain.txt", "not a database");
    // A database in a folder others may change is opened as a memory is: a
    // link there is refused, never followed.
    std::filesystem::create_directory(dir.Path() / "team");
    std::filesystem::permissions(dir.Path() / "team", std::filesystem::perms(0777));
    std::filesystem::create_symlink(path, dir.Path() / "team/link.db");
    const struct {
        const char* file;
        int answer;
    } others[] = {{"plain.txt", 0}, {"missing.db", ENOENT}, {"team/link.db", ELOOP}};
    for (const auto& [file, answer] : others) {
        EXPECT_EQ(plat::CheckpointDatabaseFile(plat::Sjis(dir.File(file))), answer) << file;
    }
}

}  // namespace
