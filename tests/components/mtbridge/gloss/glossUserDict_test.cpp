// User dictionaries as files: what a crash in the middle of a commit leaves.
#include "components/mtbridge/gloss/glossUserDict.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <stdio.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "components/mtbridge/mtBridgeResultCode.h"
#include "platform/codePage.h"
#include "support/folderExchange.h"
#include "support/sqliteLockHolder.h"
#include "support/sqliteOpenSeam.h"
#include "support/sqliteWriteFaults.h"
#include "support/tempDir.h"

namespace {

// Copies, at each of the paths (on disk), of a dictionary of one entry and
// kind 2 whose commit of 500 more stopped half-way: the file holds part of
// the change and its journal what to undo.
void MakeCutShort(const testsupport::TempDir& dir, const std::vector<std::string>& paths) {
    const std::string path = dir.File("user.udc");
    {
        gloss::CglossUserDict dict;
        ASSERT_EQ(dict.Open(path, true, 2, true), 0);
        ASSERT_EQ(dict.Put("\x96\x7b", "book", 0), 0);
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA cache_size=1; BEGIN;", nullptr, nullptr, nullptr),
              SQLITE_OK);
    for (int i = 0; i < 500; ++i) {
        const std::string insert = "INSERT INTO entry(source, target) VALUES('k" +
                                   std::to_string(i) + "', '" + std::string(200, 'v') + "')";
        ASSERT_EQ(sqlite3_exec(db, insert.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    }
    for (const std::string& crashed : paths) {
        std::filesystem::copy_file(path, crashed);
        std::filesystem::copy_file(path + "-journal", crashed + "-journal");
    }
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// A commit that stopped half-way: read-only or not, the dictionary opens as
// it was before the change, with its kind.
TEST(GlossUserDict, ACommitCutShortByACrashIsUndoneOnOpening) {
    testsupport::TempDir dir;
    ASSERT_NO_FATAL_FAILURE(MakeCutShort(dir, {dir.File("ro.udc"), dir.File("rw.udc")}));
    for (bool writable : {false, true}) {
        gloss::CglossUserDict dict;
        ASSERT_EQ(dict.Open(dir.File(writable ? "rw.udc" : "ro.udc"), false, 0, writable), 0);
        EXPECT_EQ(dict.GetEntries().size(), 1u);
        EXPECT_EQ(dict.GetKind(), 2);
    }
}

// A read-only opening's commit cut short is undone in the file it opened:
// in the folder held at the opening, when a member exchanged it for a folder
// of the user's with a dictionary of the same name just after, whose file
// and journal stay as they were; under the old name of a file used where it
// is (a journal of the new name is in the way of its move), never under the
// new name.
TEST(GlossUserDict, ACutShortCommitIsUndoneInTheFileOpened) {
    namespace fs = std::filesystem;
    for (const bool exchanged : {true, false}) {
        SCOPED_TRACE(exchanged ? "folder exchanged" : "old name used where it is");
        testsupport::TempDir dir;
        fs::create_directories(dir.Path() / "team");
        fs::create_directories(dir.Path() / "mine");
        const std::string disk = dir.File("team/学習.ldc");
        const std::string path = plat::Sjis(disk);
        if (exchanged) {
            ASSERT_NO_FATAL_FAILURE(MakeCutShort(dir, {disk, dir.File("mine/学習.ldc")}));
        } else {
            ASSERT_NO_FATAL_FAILURE(MakeCutShort(dir, {path}));
            std::ofstream(disk + "-journal").flush();
        }
        const auto mine = testsupport::FolderBytes(dir.Path() / "mine");
        bool done = !exchanged;
        gloss::CglossUserDict dict;
        int opened = 0;
        {
            testsupport::SqliteOpenSeam seam(nullptr, [&](const std::string&) {
                if (!std::exchange(done, true)) {
                    done = renameat2(AT_FDCWD, dir.File("team").c_str(), AT_FDCWD,
                                     dir.File("mine").c_str(), RENAME_EXCHANGE) == 0;
                }
            });
            opened = dict.Open(path, false, 0, false);
        }
        ASSERT_TRUE(done);
        EXPECT_EQ(opened, 0);
        EXPECT_EQ(dict.GetEntries().size(), 1u);
        EXPECT_EQ(dict.GetKind(), 2);
        // With the folders exchanged, the user's bears the name team.
        EXPECT_EQ(testsupport::FolderBytes(dir.Path() / (exchanged ? "team" : "mine")), mine);
        if (!exchanged) {
            EXPECT_FALSE(fs::exists(path + "-journal"));
            EXPECT_TRUE(fs::exists(disk + "-journal"));
            EXPECT_FALSE(fs::exists(disk));
        }
    }
}

// A member exchanges the team's folder for a folder of the user's with a
// dictionary of the same name just after the new dictionary's file is made:
// the dictionary is made in the folder its file was made in, and the user's
// stays byte for byte as it was.
TEST(GlossUserDict, ANewDictionaryIsMadeInTheFolderItsFileWasMadeIn) {
    namespace fs = std::filesystem;
    testsupport::TempDir dir;
    fs::create_directories(dir.Path() / "team");
    fs::create_directories(dir.Path() / "mine");
    {
        gloss::CglossUserDict own;
        ASSERT_EQ(own.Open(dir.File("mine/words.udc"), true, 2, true), 0);
        ASSERT_EQ(own.Put("\x96\x7b", "book", 0), 0);
    }
    const auto mine = testsupport::FolderBytes(dir.Path() / "mine");
    gloss::CglossUserDict dict;
    {
        testsupport::FolderExchangeAfterMade exchange(dir.File("team"), dir.File("mine"));
        EXPECT_EQ(dict.Open(dir.File("team/words.udc"), true, 1, true), 0);
        ASSERT_TRUE(exchange.Exchanged());
    }
    EXPECT_EQ(dict.GetKind(), 1);
    EXPECT_TRUE(dict.GetEntries().empty());
    // With the folders exchanged, the user's bears the name team.
    EXPECT_EQ(testsupport::FolderBytes(dir.Path() / "team"), mine);
    gloss::CglossUserDict made;
    ASSERT_EQ(made.Open(dir.File("mine/words.udc"), false, 0, false), 0);
    EXPECT_EQ(made.GetKind(), 1);
    EXPECT_TRUE(made.GetEntries().empty());
}

// A dictionary on a share is used in place: a member's link to a file of the
// user's in the team's folder is refused as such, the dictionary itself opens.
TEST(GlossUserDict, ADictionaryReachedThroughAMembersLinkIsRefused) {
    namespace fs = std::filesystem;
    testsupport::TempDir dir;
    fs::create_directories(dir.Path() / "own");
    fs::create_directories(dir.Path() / "team");
    fs::permissions(dir.Path() / "team", fs::perms(0777));
    {
        gloss::CglossUserDict made;
        ASSERT_EQ(made.Open(dir.File("own/words.udc"), true, 2, true), 0);
    }
    fs::create_symlink(dir.Path() / "own/words.udc", dir.Path() / "team/words.udc");
    for (const bool writable : {false, true}) {
        gloss::CglossUserDict dict;
        EXPECT_EQ(dict.Open(dir.File("team/words.udc"), false, 0, writable),
                  mtcode::kDictLinkRefused);
        EXPECT_EQ(dict.Open(dir.File("own/words.udc"), false, 0, writable), 0);
    }
}

// A disk that fails at any write while a dictionary is made: either the
// making fails and leaves no file, or the dictionary opens with its kind.
TEST(GlossUserDict, ADictionaryIsNeverLeftWithoutItsKind) {
    bool reachedTheEnd = false;
    for (int failFrom = 1; !reachedTheEnd; ++failFrom) {
        SCOPED_TRACE(failFrom);
        testsupport::TempDir dir;
        const std::string path = dir.File("made.udc");
        int made = 0;
        {
            testsupport::SqliteWriteFaults faults(failFrom);
            gloss::CglossUserDict dict;
            made = dict.Open(path, true, 2, true);
            reachedTheEnd = testsupport::SqliteWriteFaults::Writes() < failFrom;
        }
        if (made != 0) {
            EXPECT_FALSE(std::filesystem::exists(path));
            continue;
        }
        gloss::CglossUserDict reopened;
        ASSERT_EQ(reopened.Open(path, false, 0, true), 0);
        EXPECT_EQ(reopened.GetKind(), 2);
    }
}

// A dictionary an earlier build named by the Shift-JIS bytes of its path
// opens with its entries and moves to the UTF-8 name, its journal with it.
TEST(GlossUserDict, AFileUnderItsShiftJisNameIsFoundAndMovedToItsName) {
    testsupport::TempDir dir;
    const std::string disk = dir.File("学習.ldc");
    const std::string path = plat::Sjis(disk);
    {
        gloss::CglossUserDict dict;
        ASSERT_EQ(dict.Open(path, true, 2, true), 0);
        ASSERT_EQ(dict.Put("\x96\x7b", "book", 0), 0);
    }
    std::filesystem::rename(disk, path);
    std::ofstream(path + "-journal").flush();
    gloss::CglossUserDict dict;
    ASSERT_EQ(dict.Open(path, false, 0, true), 0);
    EXPECT_EQ(dict.GetEntries().size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(disk));
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_FALSE(std::filesystem::exists(path + "-journal"));
}

// The move to the UTF-8 name is made in the dictionary's own folder: one a
// member swaps for a link to the user's folder as the dictionary is looked
// for is refused, and the user's file of the old name stays where it is.
TEST(GlossUserDict, AnOldNameIsMovedOnlyInTheDictionarysOwnFolder) {
    namespace fs = std::filesystem;
    testsupport::TempDir dir;
    fs::create_directories(dir.Path() / "share/team");
    fs::create_directories(dir.Path() / "own");
    fs::permissions(dir.Path() / "share", fs::perms(0777));
    const std::string own = plat::Sjis(dir.File("own/学習.ldc"));
    std::ofstream(own).flush();
    bool swapped = false;
    testsupport::SqliteOpenSeam seam(
        [&](const std::string&, int*) {
            if (!std::exchange(swapped, true)) {
                fs::rename(dir.Path() / "share/team", dir.Path() / "share/old");
                fs::create_symlink(dir.Path() / "own", dir.Path() / "share/team");
            }
        },
        nullptr);
    gloss::CglossUserDict dict;
    EXPECT_EQ(dict.Open(plat::Sjis(dir.File("share/team/学習.ldc")), true, 2, true),
              mtcode::kDictLinkRefused);
    EXPECT_TRUE(fs::exists(own));
    EXPECT_FALSE(fs::exists(dir.Path() / "own/学習.ldc"));
}

// Whether the dictionary is there is what its opening finds, not a look
// before it: one another program makes just then is opened as it is (never
// taken for a new one, given tables or removed), and one removed just then
// is missing, not damaged. One put in place of the new file as SQLite opens
// it is theirs: the making fails and leaves it as it was.
TEST(GlossUserDict, TheOpeningItselfSaysWhetherTheDictionaryIsThere) {
    namespace fs = std::filesystem;
    testsupport::TempDir dir;
    {
        gloss::CglossUserDict theirs;
        ASSERT_EQ(theirs.Open(dir.File("theirs.udc"), true, 3, true), 0);
        ASSERT_EQ(theirs.Put("\x96\x7b", "book", 0), 0);
    }
    struct Case {
        const char* name;
        bool there;
        std::function<void()> meanwhile;
        int atOpen;  // the main file's opening it runs at, from 1
        bool create;
        int opened;
        size_t entries;
    };
    const std::string path = dir.File("words.udc");
    const auto make = [&] {
        fs::copy_file(dir.Path() / "theirs.udc", dir.Path() / "planted");
        fs::rename(dir.Path() / "planted", path);
    };
    const auto remove = [&] { fs::remove(path); };
    const Case cases[] = {
        {"made meanwhile", false, make, 1, true, 0, 1},
        {"removed meanwhile", true, remove, 1, false, mtcode::kNoSuchDict, 0},
        {"removed meanwhile, made anew", true, remove, 1, true, 0, 0},
        {"put in place of the new one", false, make, 2, true, mtcode::kDictWriteFailed, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(path);
        if (c.there) {
            make();
        }
        gloss::CglossUserDict dict;
        int opened = 0;
        {
            // What another program does once, as SQLite opens the file.
            int opening = 0;
            testsupport::SqliteOpenSeam seam(
                [&](const std::string&, int*) {
                    if (++opening == c.atOpen) {
                        c.meanwhile();
                    }
                },
                nullptr);
            opened = dict.Open(path, c.create, 2, true);
        }
        EXPECT_EQ(opened, c.opened);
        EXPECT_EQ(dict.GetEntries().size(), c.entries);
        EXPECT_EQ(fs::exists(path), c.opened == 0 || c.create);
        if (c.opened == 0) {
            EXPECT_EQ(dict.WasCreated(), c.entries == 0);
            EXPECT_EQ(dict.GetKind(), c.entries == 0 ? 2 : 3);
        } else if (fs::exists(path)) {
            gloss::CglossUserDict left;
            ASSERT_EQ(left.Open(path, false, 0, true), 0);
            EXPECT_EQ(left.GetEntries().size(), 1u);
        }
    }
}

// An empty file another program puts in place of the new one as SQLite
// opens it is theirs: it is given no tables, and stays as it was.
TEST(GlossUserDict, AnEmptyFilePutInPlaceOfTheNewOneIsGivenNoTables) {
    namespace fs = std::filesystem;
    testsupport::TempDir dir;
    const std::string path = dir.File("words.udc");
    int opening = 0;
    testsupport::SqliteOpenSeam seam(
        [&](const std::string&, int*) {
            if (++opening == 2) {
                std::ofstream(dir.File("planted")).flush();
                fs::rename(dir.Path() / "planted", path);
            }
        },
        nullptr);
    gloss::CglossUserDict dict;
    EXPECT_EQ(dict.Open(path, true, 2, true), mtcode::kDictWriteFailed);
    ASSERT_TRUE(fs::exists(path));
    EXPECT_EQ(fs::file_size(path), 0u);
    EXPECT_FALSE(fs::exists(path + "-journal"));
}

// Another program's lock on a dictionary, held longer than the window may
// wait: a making, an opening or a change answers "in use" at once, loses
// nothing and works once the lock is let go.
TEST(GlossUserDict, ALockAnotherProgramHoldsIsAnsweredAsInUseAtOnce) {
    namespace fs = std::filesystem;
    testsupport::TempDir dir;
    const std::string path = dir.File("words.udc");
    testsupport::SqliteLockHolder other;
    const char* reader = testsupport::SqliteLockHolder::kReader;
    using testsupport::AnsweredAtOnce;

    {
        SCOPED_TRACE("made while another program takes the new file");
        bool taken = false;
        testsupport::SqliteOpenSeam seam(nullptr, [&](const std::string&) {
            if (fs::exists(path) && !std::exchange(taken, true)) {
                EXPECT_TRUE(other.Hold(path, reader));
            }
        });
        gloss::CglossUserDict dict;
        EXPECT_EQ(AnsweredAtOnce([&] { return dict.Open(path, true, 2, true); }),
                  mtcode::kDictInUse);
        EXPECT_FALSE(fs::exists(path));
    }
    other.LetGo();

    gloss::CglossUserDict dict;
    ASSERT_EQ(dict.Open(path, true, 2, true), 0);
    ASSERT_EQ(dict.Put("kept", "v1", 0), 0);
    struct Case {
        const char* name;
        const char* lock;
        std::function<int()> call;
    };
    const Case cases[] = {
        {"put", reader, [&] { return dict.Put("new", "v", 0); }},
        {"put over", reader, [&] { return dict.Put("kept", "v2", 0); }},
        {"remove", reader, [&] { return dict.Remove("kept"); }},
        {"name", reader, [&] { return dict.SetName("n"); }},
        {"open", "BEGIN EXCLUSIVE;",
         [&] {
             gloss::CglossUserDict again;
             return again.Open(path, false, 0, true);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(other.Hold(path, c.lock));
        EXPECT_EQ(AnsweredAtOnce(c.call), mtcode::kDictInUse);
        other.LetGo();
        EXPECT_EQ(dict.GetName(), "");
        gloss::CglossUserDict reread;
        ASSERT_EQ(reread.Open(path, false, 0, false), 0);
        for (const gloss::CglossUserDict* d : {&dict, &reread}) {
            ASSERT_EQ(d->GetEntries().size(), 1u);
            EXPECT_EQ(d->Lookup("kept")->target, "v1");
        }
    }
    EXPECT_EQ(dict.Put("new", "v", 0), 0);
    EXPECT_EQ(dict.Remove("kept"), 0);
    EXPECT_EQ(dict.SetName("n"), 0);
}

}  // namespace
