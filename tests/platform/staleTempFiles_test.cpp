#include "platform/staleTempFiles.h"

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "platform/codePage.h"
#include "platform/fileSystem.h"
#include "support/tempDir.h"

namespace {

TEST(StaleTempFiles, OnlyTheProgramsOwnNamesCarryAnOwner) {
    EXPECT_EQ(plat::TempFileOwner(".tolvane-4242-7-0badf00d.tmp"), 4242);
    for (const char* other :
         {".tolvane-4242-7-0badf00d.tmp~", "tolvane-4242-7-0badf00d.tmp",
          ".tolvane-4242-7-0BADF00D.tmp", ".tolvane-4242-7-badf00d.tmp", ".tolvane--7-0badf00d.tmp",
          ".tolvane-0-7-0badf00d.tmp", ".tolvane-4242-0badf00d.tmp",
          ".tolvane-99999999999-7-0badf00d.tmp"}) {
        EXPECT_EQ(plat::TempFileOwner(other), 0) << other;
    }
}

// A save was killed between writing and renaming: its hidden temporary file
// goes at the next save into that folder, once its process is gone and it
// is old enough not to be another computer's save in progress.
TEST(StaleTempFiles, TheFirstSaveIntoAFolderRemovesDeadProcessesLeftovers) {
    const pid_t child = fork();
    if (child == 0) {
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    const std::string dead = std::to_string(child);

    testsupport::TempDir dir;
    const std::string stale = ".tolvane-" + dead + "-3-00c0ffee.tmp";
    const std::string fresh = ".tolvane-" + dead + "-4-00c0ffee.tmp";
    const std::string living = ".tolvane-1-3-00c0ffee.tmp";
    const std::string foreign = ".tolvane-" + dead + "-3-00c0ffee.tmp.bak";
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(2);
    for (const std::string& name : {stale, fresh, living, foreign}) {
        dir.Write(name, std::string(1000, 'x'));
        if (name != fresh) {
            std::filesystem::last_write_time(dir.Path() / name, old);
        }
    }
    ASSERT_EQ(plat::ReplaceFileContents(plat::Sjis(dir.File("doc.txt")), "saved"), 0);
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / stale));
    for (const std::string& name : {fresh, living, foreign}) {
        EXPECT_TRUE(std::filesystem::exists(dir.Path() / name)) << name;
    }
    EXPECT_EQ(dir.Read("doc.txt"), "saved");
}

}  // namespace
