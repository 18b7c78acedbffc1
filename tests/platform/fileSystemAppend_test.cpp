#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "platform/codePage.h"
#include "platform/fileSystem.h"
#include "support/fifoRelease.h"
#include "support/tempDir.h"

namespace {

TEST(FileSystemAppend, CreatesThenAppends) {
    testsupport::TempDir dir;
    const std::string path = dir.Folder() + plat::Sjis("ログ.txt");
    ASSERT_EQ(plat::AppendToFile(path, "one\n"), 0);
    ASSERT_EQ(plat::AppendToFile(path, "two\n"), 0);
    EXPECT_EQ(dir.Read("ログ.txt"), "one\ntwo\n");
}

TEST(FileSystemAppend, RefusesWhatItCannotWrite) {
    testsupport::TempDir dir;
    EXPECT_EQ(plat::AppendToFile(dir.Folder() + "missing/log.txt", "x"), ENOENT);
    EXPECT_EQ(plat::AppendToFile(dir.Folder(), "x"), EISDIR);
    EXPECT_EQ(plat::AppendToFile("", "x"), ENOENT);
    EXPECT_EQ(plat::AppendToFile(dir.Folder() + "\x81", "x"), EILSEQ);
    // A log in a folder others write: a link put in its place is not
    // followed to the file it names.
    dir.Write("notes.txt", "mine");
    std::filesystem::create_symlink(dir.Path() / "notes.txt", dir.Path() / "log.txt");
    EXPECT_EQ(plat::AppendToFile(dir.File("log.txt"), "x"), ELOOP);
    EXPECT_EQ(dir.Read("notes.txt"), "mine");
}

// The share's error log lies in the team's folder: what a member plants
// there (a link to the user's folder on the way, a second name of a file of
// the user's, a fifo) never takes the program's lines, nor holds it.
TEST(FileSystemAppend, ALogInATeamsFolderIsNeverWrittenThroughWhatAMemberPlanted) {
    namespace fs = std::filesystem;
    testsupport::TempDir dir;
    fs::create_directories(dir.Path() / "own");
    fs::create_directories(dir.Path() / "team");
    fs::permissions(dir.Path() / "team", fs::perms(0777));
    dir.Write("own/mine.txt", "mine");
    fs::create_directory_symlink(dir.Path() / "own", dir.Path() / "team/via");
    fs::create_hard_link(dir.Path() / "own/mine.txt", dir.Path() / "team/second.txt");
    const fs::path fifo = dir.Path() / "team/fifo.txt";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0666), 0);
    struct Case {
        const char* path;
        int error;
    };
    const Case cases[] = {
        {"team/via/log.txt", ELOOP},
        {"team/second.txt", EMLINK},
        {"team/fifo.txt", ENXIO},  // nobody reads it
    };
    for (const Case& c : cases) {
        EXPECT_EQ(testsupport::ReturnsWithoutWaitingOn(
                      fifo, [&] { return plat::AppendToFile(dir.File(c.path), "x"); }),
                  c.error)
            << c.path;
    }
    EXPECT_EQ(dir.Read("own/mine.txt"), "mine");
    EXPECT_FALSE(fs::exists(dir.Path() / "own/log.txt"));
}

}  // namespace
