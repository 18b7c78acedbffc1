#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "platform/codePage.h"
#include "platform/fileSystem.h"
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

}  // namespace
