/*
 * Exercises the file classes on real files in a temporary folder: reading by line, output that
 * replaces a file, and changes made in place. FileInput and FileOutput report a path they cannot
 * open by throwing from the constructor, while FileIO::Open returns -1. FileOutput leaves its
 * target alone until Close, so the tests compare the old content before and after that call.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "lib/fileio/exception.h"
#include "lib/fileio/fileInput.h"
#include "lib/fileio/fileOutput.h"
#include "platform/codePage.h"
#include "support/tempDir.h"

namespace {

using testsupport::TempDir;

TEST(FileInput, ReadsLinesWithTheirEndsAndLongLinesWhole) {
    TempDir dir;
    // Long enough that a reader with a small fixed buffer would hand it back in pieces. The
    // expected 40001 is the 40000 letters and their line feed.
    std::string longLine(40000, 'x');
    dir.Write("in.txt", "one\r\n" + longLine + "\n\nlast");
    vellum::FileInput in(dir.File("in.txt"));
    std::string line;
    EXPECT_EQ(in.ReadLine(&line), 5u);
    EXPECT_EQ(line, "one\r\n");
    EXPECT_EQ(in.ReadLine(&line), 40001u);
    EXPECT_EQ(line, longLine + "\n");
    EXPECT_EQ(in.ReadLine(&line), 1u);
    EXPECT_EQ(in.ReadLine(&line), 4u);
    EXPECT_EQ(line, "last");
    // Zero means the end of the input. An empty line still returns 1 for its line feed, so the two
    // cannot be confused.
    EXPECT_EQ(in.ReadLine(&line), 0u);
    EXPECT_EQ(line, "");
}

TEST(FileInput, OpensAShiftJisPathByItsUtf8Name) {
    TempDir dir;
    dir.Write("日本.txt", "a\n");
    vellum::FileInput in(dir.Folder() + plat::Sjis("日本.txt"));
    std::string line;
    EXPECT_EQ(in.ReadLine(&line), 2u);
}

TEST(FileInput, MissingFileOrFolderThrowsReadOpenErrorWithThePath) {
    TempDir dir;
    // The folder is a case of its own because fopen on Linux can open one for reading and fail
    // only at the first read.
    for (const std::string& path : {dir.File("missing.txt"), dir.Folder(), std::string()}) {
        try {
            vellum::FileInput in(path);
            ADD_FAILURE() << path;
        } catch (const vellum::FileReadOpenError& e) {
            EXPECT_EQ(e.GetPath(), path);
            EXPECT_EQ(std::string(e.what()), "file read-open error (" + path + ")");
        }
    }
}

TEST(FileOutput, ReplacesTheFileOnlyWhenClosed) {
    TempDir dir;
    dir.Write("out.txt", "previous");
    {
        vellum::FileOutput out(dir.File("out.txt"));
        out.Write("new ");
        out.Write("text");
        EXPECT_EQ(dir.Read("out.txt"), "previous");
        out.Close();
        EXPECT_FALSE(out.IsOpen());
        EXPECT_EQ(out.GetPath(), "");
    }
    EXPECT_EQ(dir.Read("out.txt"), "new text");
}

TEST(FileOutput, DestroyedWithoutCloseLeavesThePreviousFile) {
    TempDir dir;
    dir.Write("out.txt", "previous");
    {
        vellum::FileOutput out(dir.File("out.txt"));
        out.Write("half");
    }
    EXPECT_EQ(dir.Read("out.txt"), "previous");
    // A single entry in the folder shows that no temporary file was left beside the target.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

TEST(FileOutput, UncreatableTargetThrowsWriteOpenError) {
    TempDir dir;
    std::filesystem::create_directory(dir.Path() / "sub");
    for (const std::string& path : {dir.File("no/such/out.txt"), dir.File("sub")}) {
        EXPECT_THROW(vellum::FileOutput out(path), vellum::FileWriteOpenError) << path;
    }
}

TEST(FileOutput, CloseFailureThrowsCloseErrorAndLeavesNoFile) {
    TempDir dir;
    std::filesystem::create_directory(dir.Path() / "gone");
    std::string path = dir.File("gone/out.txt");
    vellum::FileOutput out(path);
    out.Write("text");
    // This remove throws unless the folder is empty, so the unfinished output must have no entry
    // in it. With the folder gone, Close has no place to put the file.
    std::filesystem::remove(dir.Path() / "gone");
    try {
        out.Close();
        ADD_FAILURE();
    } catch (const vellum::FileIOError& e) {
        EXPECT_EQ(std::string(e.what()), "close (" + path + ")");
    }
    EXPECT_FALSE(out.IsOpen());
}

// The in-place modes write through a stream; WriteBytes is reached through a
// subclass, as FileOutput reaches it.
struct Writer : vellum::FileIO {
    using vellum::FileIO::WriteBytes;
};

TEST(FileIO, AppendToAFullDeviceFailsAtClose) {
    Writer writer;
    // On Linux /dev/full can be opened but refuses written data for lack of space. One byte stays
    // in the stream's buffer, so the error first shows when Close flushes it.
    ASSERT_EQ(writer.Open("/dev/full", vellum::FileIO::kAppend), 0);
    EXPECT_EQ(writer.Open("/dev/full", vellum::FileIO::kAppend), -1) << "already open";
    writer.WriteBytes("x");
    try {
        writer.Close();
        ADD_FAILURE();
    } catch (const vellum::FileIOError& e) {
        EXPECT_EQ(std::string(e.what()), "close (/dev/full)");
    }
}

TEST(FileIO, UpdateCreatesAMissingFileAndAppendAddsToTheEnd) {
    TempDir dir;
    {
        Writer file;
        ASSERT_EQ(file.Open(dir.File("u.txt"), vellum::FileIO::kUpdate), 0);
        file.WriteBytes("abc");
        file.Close();
    }
    {
        Writer file;
        ASSERT_EQ(file.Open(dir.File("u.txt"), vellum::FileIO::kAppend | vellum::FileIO::kTextMode),
                  0);
        // There is no Close here, so the destructor has to flush "def" before the file is read
        // below.
        file.WriteBytes("def");
    }
    EXPECT_EQ(dir.Read("u.txt"), "abcdef");
}

// A file changed in place is reached as a replacement is: a link a member
// put in a team's folder (writable by all, no sticky bit) is no way to the
// user's file, the user's own link in their own folder is.
TEST(FileIO, InPlaceModesFollowOnlyALinkNobodyElseMayHavePut) {
    TempDir dir;
    namespace fs = std::filesystem;
    fs::create_directories(dir.Path() / "own");
    fs::create_directories(dir.Path() / "team");
    fs::permissions(dir.Path() / "team", fs::perms(0777));
    fs::create_symlink(dir.Path() / "own/mine.txt", dir.Path() / "team/link.txt");
    fs::create_symlink("mine.txt", dir.Path() / "own/link.txt");
    for (const int mode : {vellum::FileIO::kUpdate, vellum::FileIO::kAppend}) {
        // Written afresh for each mode, since the round before changed it.
        dir.Write("own/mine.txt", "mine");
        Writer team;
        EXPECT_EQ(team.Open(dir.File("team/link.txt"), mode), -1) << mode;
        Writer own;
        ASSERT_EQ(own.Open(dir.File("own/link.txt"), mode), 0) << mode;
        own.WriteBytes("MINE");
        own.Close();
        EXPECT_EQ(dir.Read("own/mine.txt"), mode == vellum::FileIO::kAppend ? "mineMINE" : "MINE")
            << mode;
    }
}

}  // namespace
