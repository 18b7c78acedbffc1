#include "platform/databaseFile.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <stdio.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "support/sqliteOpenSeam.h"
#include "support/tempDir.h"

namespace {

namespace fs = std::filesystem;

// Every file of the folder with its size and a digest of its bytes.
std::map<std::string, std::string> Contents(const testsupport::TempDir& dir,
                                            const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(dir.Path() / folder)) {
        const std::string name = entry.path().filename().string();
        const std::string bytes = dir.Read(folder + "/" + name);
        files[name] =
            std::to_string(bytes.size()) + ":" + std::to_string(std::hash<std::string>{}(bytes));
    }
    return files;
}

// A database of one table whose rows are the text x.
void MakeDatabase(const std::string& path, const char* mode, const char* x) {
    sqlite3* db = nullptr;
    ASSERT_EQ(
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr),
        SQLITE_OK);
    const std::string sql = std::string("PRAGMA journal_mode=") + mode +
                            "; CREATE TABLE t(x); INSERT INTO t VALUES('" + x + "');";
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close_v2(db);
}

std::string Rows(const std::string& path) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* rows = nullptr;
    std::string text = "?";
    if (sqlite3_prepare_v2(db, "SELECT group_concat(x) FROM t", -1, &rows, nullptr) == SQLITE_OK &&
        sqlite3_step(rows) == SQLITE_ROW) {
        text = reinterpret_cast<const char*>(sqlite3_column_text(rows, 0));
    }
    sqlite3_finalize(rows);
    sqlite3_close_v2(db);
    return text;
}

// A member who may rename entries beside a team's folder exchanges it with a
// folder of the user's holding a database of the same name, while a
// connection opened through OpenDatabaseFile works: as SQLite opens the file,
// before the first write (which makes the journal or log), and as SQLite
// removes the journal at the commit (the log at the close). The change goes
// to the file of the folder held at the check, and the user's folder, with
// the journal and log left there, stays as it was.
TEST(DatabaseFile, EveryFileActsInTheFolderHeldAtTheCheck) {
    enum class When { kAtOpen, kBeforeWrite, kAtRemoval };
    const struct {
        const char* name;
        const char* mode;
        When when;
    } cases[] = {
        {"journal, at the open", "DELETE", When::kAtOpen},
        {"journal, before the write", "DELETE", When::kBeforeWrite},
        {"journal, at its removal", "DELETE", When::kAtRemoval},
        {"log, at the open", "WAL", When::kAtOpen},
        {"log, before the write", "WAL", When::kBeforeWrite},
        {"log, at its removal", "WAL", When::kAtRemoval},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir dir;
        fs::create_directory(dir.Path() / "team");
        fs::create_directory(dir.Path() / "mine");
        ASSERT_NO_FATAL_FAILURE(MakeDatabase(dir.File("team/m.db"), c.mode, "team"));
        ASSERT_NO_FATAL_FAILURE(MakeDatabase(dir.File("mine/m.db"), c.mode, "mine"));
        dir.Write("mine/m.db-journal", "");
        dir.Write("mine/m.db-wal", "");
        const auto mine = Contents(dir, "mine");

        bool exchanged = false;
        const auto exchange = [&](When when) {
            if (when == c.when && !exchanged) {
                exchanged = renameat2(AT_FDCWD, dir.File("team").c_str(), AT_FDCWD,
                                      dir.File("mine").c_str(), RENAME_EXCHANGE) == 0;
            }
        };
        {
            testsupport::SqliteOpenSeam seam(
                [&](const std::string&, int*) { exchange(When::kAtOpen); }, nullptr,
                [&](const std::string&) { exchange(When::kAtRemoval); });
            sqlite3* db = nullptr;
            ASSERT_EQ(plat::OpenDatabaseFile(dir.File("team/m.db"), SQLITE_OPEN_READWRITE, &db),
                      SQLITE_OK);
            exchange(When::kBeforeWrite);
            EXPECT_EQ(
                sqlite3_exec(db, "INSERT INTO t VALUES('written')", nullptr, nullptr, nullptr),
                SQLITE_OK);
            sqlite3_close_v2(db);
        }
        ASSERT_TRUE(exchanged);
        // The team's folder bears the name mine now, the user's the name team.
        EXPECT_EQ(Contents(dir, "team"), mine);
        EXPECT_EQ(Rows(dir.File("mine/m.db")), "team,written");
    }
}

// A second connection to the file a first one has open (for work on another
// thread) is opened in the first one's folder: a member's exchange of the
// folder for a folder of the user's after the first open leaves the user's
// as it was, and another file renamed in the first one's place is refused,
// never written.
TEST(DatabaseFile, ASecondConnectionOpensTheFirstOnesFileOnly) {
    enum class Change { kFolderExchanged, kFileRenamedInItsPlace };
    for (const Change change : {Change::kFolderExchanged, Change::kFileRenamedInItsPlace}) {
        const bool exchanged = change == Change::kFolderExchanged;
        SCOPED_TRACE(exchanged ? "folder exchanged" : "file renamed in its place");
        testsupport::TempDir dir;
        fs::create_directory(dir.Path() / "team");
        fs::create_directory(dir.Path() / "mine");
        ASSERT_NO_FATAL_FAILURE(MakeDatabase(dir.File("team/m.db"), "WAL", "team"));
        ASSERT_NO_FATAL_FAILURE(MakeDatabase(dir.File("mine/m.db"), "WAL", "mine"));
        sqlite3* db = nullptr;
        ASSERT_EQ(plat::OpenDatabaseFile(dir.File("team/m.db"), SQLITE_OPEN_READWRITE, &db),
                  SQLITE_OK);
        if (exchanged) {
            ASSERT_EQ(renameat2(AT_FDCWD, dir.File("team").c_str(), AT_FDCWD,
                                dir.File("mine").c_str(), RENAME_EXCHANGE),
                      0);
        } else {
            ASSERT_EQ(rename(dir.File("mine/m.db").c_str(), dir.File("team/m.db").c_str()), 0);
        }
        // The user's file bears the name team/m.db now.
        const auto untouched = Contents(dir, "team");
        sqlite3* beside = nullptr;
        const int rc = plat::OpenDatabaseBeside(db, SQLITE_OPEN_READWRITE, &beside);
        if (exchanged) {
            ASSERT_EQ(rc, SQLITE_OK);
            EXPECT_EQ(
                sqlite3_exec(beside, "INSERT INTO t VALUES('beside')", nullptr, nullptr, nullptr),
                SQLITE_OK);
        } else {
            EXPECT_EQ(rc, SQLITE_CANTOPEN);
            EXPECT_EQ(beside, nullptr);
        }
        sqlite3_close_v2(beside);
        sqlite3_close_v2(db);
        EXPECT_EQ(Contents(dir, "team"), untouched);
        EXPECT_EQ(Rows(dir.File("team/m.db")), "mine");
        if (exchanged) {
            EXPECT_EQ(Rows(dir.File("mine/m.db")), "team,beside");
        }
    }
}

// SQLite names the shared-memory file of a database by the path of the
// connection that opened it first; a second connection opened after the
// folder was renamed, and closed last, still removes it from its folder, so
// that nothing of the database is left beside it, and never a file of that
// name in a folder made under the old name since.
TEST(DatabaseFile, TheLastCloseRemovesTheSharedMemoryFileOfARenamedFolder) {
    testsupport::TempDir dir;
    fs::create_directory(dir.Path() / "team");
    ASSERT_NO_FATAL_FAILURE(MakeDatabase(dir.File("team/m.db"), "WAL", "x"));
    const auto read = [](sqlite3* db) {
        return sqlite3_exec(db, "SELECT count(*) FROM t", nullptr, nullptr, nullptr);
    };
    sqlite3* first = nullptr;
    ASSERT_EQ(plat::OpenDatabaseFile(dir.File("team/m.db"), SQLITE_OPEN_READWRITE, &first),
              SQLITE_OK);
    ASSERT_EQ(read(first), SQLITE_OK);
    ASSERT_TRUE(fs::exists(dir.Path() / "team/m.db-shm"));
    fs::rename(dir.Path() / "team", dir.Path() / "renamed");
    fs::create_directory(dir.Path() / "team");
    dir.Write("team/m.db-shm", "the user's");
    sqlite3* second = nullptr;
    ASSERT_EQ(plat::OpenDatabaseFile(dir.File("renamed/m.db"), SQLITE_OPEN_READWRITE, &second),
              SQLITE_OK);
    ASSERT_EQ(read(second), SQLITE_OK);
    sqlite3_close_v2(first);
    sqlite3_close_v2(second);
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(dir.Path() / "renamed")) {
        left.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(left, std::vector<std::string>{"m.db"});
    EXPECT_EQ(dir.Read("team/m.db-shm"), "the user's");
}

// Only a connection OpenDatabaseFile made holds a folder to open a second in.
TEST(DatabaseFile, ASecondConnectionNeedsAHeldFolder) {
    testsupport::TempDir dir;
    ASSERT_NO_FATAL_FAILURE(MakeDatabase(dir.File("m.db"), "WAL", "x"));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(dir.File("m.db").c_str(), &db, SQLITE_OPEN_READWRITE, nullptr),
              SQLITE_OK);
    sqlite3* beside = nullptr;
    EXPECT_EQ(plat::OpenDatabaseBeside(db, SQLITE_OPEN_READWRITE, &beside), SQLITE_MISUSE);
    EXPECT_EQ(beside, nullptr);
    sqlite3_close_v2(db);
}

}  // namespace
