#include "platform/staleTempFiles.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "platform/codePage.h"
#include "platform/fileSystem.h"
#include "support/tempDir.h"

namespace {

// The number of a process that has ended.
pid_t GoneProcess() {
    const pid_t child = fork();
    if (child == 0) {
        _exit(0);
    }
    int status = 0;
    EXPECT_EQ(waitpid(child, &status, 0), child);
    return child;
}

std::string ThisHost() {
    return std::string(plat::TempFileMakerOf(plat::NewTempFileName()).host);
}

TEST(StaleTempFiles, OnlyTheProgramsOwnNamesCarryAMaker) {
    EXPECT_EQ(plat::TempFileMakerOf(".tolvane-4242-7-0badf00d.tmp").pid, 4242);
    EXPECT_EQ(plat::TempFileMakerOf(".tolvane-4242-7-0badf00d.tmp").host, "");
    EXPECT_EQ(plat::TempFileMakerOf(".tolvane-4242-7-0badf00d@pc-7.team.tmp").pid, 4242);
    EXPECT_EQ(plat::TempFileMakerOf(".tolvane-4242-7-0badf00d@pc-7.team.tmp").host, "pc-7.team");
    for (const char* other :
         {".tolvane-4242-7-0badf00d.tmp~", "tolvane-4242-7-0badf00d.tmp",
          ".tolvane-4242-7-0BADF00D.tmp", ".tolvane-4242-7-badf00d.tmp", ".tolvane--7-0badf00d.tmp",
          ".tolvane-0-7-0badf00d.tmp", ".tolvane-4242-0badf00d.tmp",
          ".tolvane-99999999999-7-0badf00d.tmp", ".tolvane-4242-7-0badf00d@.tmp",
          ".tolvane-4242-7-0badf00d@pc/7.tmp", ".tolvane-4242-7-0badf00dx@pc.tmp"}) {
        EXPECT_EQ(plat::TempFileMakerOf(other).pid, 0) << other;
    }
    // The names the program makes carry its own process and computer.
    const plat::TempFileMaker made = plat::TempFileMakerOf(plat::NewTempFileName());
    EXPECT_EQ(made.pid, getpid());
    EXPECT_FALSE(made.host.empty());
}

// A save was killed between writing and renaming: its hidden temporary file
// goes at the next save into that folder, once its process is gone and it
// is old enough not to be another computer's save in progress.
TEST(StaleTempFiles, TheFirstSaveIntoAFolderRemovesDeadProcessesLeftovers) {
    const std::string dead = std::to_string(GoneProcess());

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

// A team folder holds the leftovers of every member and computer: only the
// user's own ones of processes gone from this computer go, each judged on
// the file itself.
TEST(StaleTempFiles, OnlyTheUsersOwnLeftoversOfThisComputerGo) {
    const std::string dead = std::to_string(GoneProcess());
    const std::string running = std::to_string(getppid());
    const std::string host = ThisHost();
    testsupport::TempDir dir;
    testsupport::TempDir elsewhere;
    elsewhere.Write("target", "the user's own file");
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(2);
    enum class Make { kFile, kOthersFile, kLink, kFolder };
    struct Case {
        std::string name;
        Make make;
        bool removed;
    } cases[] = {
        {".tolvane-" + dead + "-1-00c0ffee@" + host + ".tmp", Make::kFile, true},
        {".tolvane-" + dead + "-2-00c0ffee.tmp", Make::kFile, true},
        {".tolvane-" + running + "-3-00c0ffee@" + host + ".tmp", Make::kFile, false},
        // Another computer's process may run under any number.
        {".tolvane-" + dead + "-4-00c0ffee@" + host + "x.tmp", Make::kFile, false},
        {".tolvane-" + dead + "-5-00c0ffee@" + host + ".tmp", Make::kOthersFile, false},
        {".tolvane-" + dead + "-6-00c0ffee.tmp", Make::kOthersFile, false},
        {".tolvane-" + dead + "-7-00c0ffee@" + host + ".tmp", Make::kLink, false},
        {".tolvane-" + dead + "-8-00c0ffee@" + host + ".tmp", Make::kFolder, false},
    };
    const bool root = geteuid() == 0;
    for (const Case& c : cases) {
        const std::filesystem::path path = dir.Path() / c.name;
        if (c.make == Make::kLink) {
            std::filesystem::create_symlink(elsewhere.Path() / "target", path);
            continue;
        }
        if (c.make == Make::kFolder) {
            std::filesystem::create_directory(path);
        } else {
            dir.Write(c.name, std::string(1000, 'x'));
        }
        std::filesystem::last_write_time(path, old);
        // Another member's file: root gives it away, anyone else has no
        // other owner to give.
        if (c.make == Make::kOthersFile && root) {
            ASSERT_EQ(chown(path.c_str(), geteuid() + 4242, getegid()), 0);
        }
    }
    std::filesystem::last_write_time(elsewhere.Path() / "target", old);

    const int folder = open(dir.Path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(folder, 0);
    plat::RemoveStaleTempFilesAt(folder, "owners " + dir.Path().string());
    close(folder);
    for (const Case& c : cases) {
        if (c.make == Make::kOthersFile && !root) {
            continue;
        }
        EXPECT_EQ(std::filesystem::exists(std::filesystem::symlink_status(dir.Path() / c.name)),
                  !c.removed)
            << c.name;
    }
    EXPECT_EQ(elsewhere.Read("target"), "the user's own file");
}

}  // namespace
