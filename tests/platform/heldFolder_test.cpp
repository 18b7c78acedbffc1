#include "platform/heldFolder.h"

#include <errno.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/folderSwapper.h"
#include "support/tempDir.h"

namespace {

namespace fs = std::filesystem;

// A folder the whole team may write, and the user's own one beside it.
class HeldFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(dir_.Path() / "own");
        fs::create_directories(dir_.Path() / "team/sub");
        fs::permissions(dir_.Path() / "team", fs::perms(0777));
        dir_.Write("own/dict.udc", "own dictionary");
        dir_.Write("team/sub/dict.udc", "team dictionary");
        dir_.Write("source.udc", "new words");
    }
    testsupport::TempDir dir_;
};

TEST_F(HeldFolderTest, FollowsOnlyTheLinksNobodyElseMayPut) {
    fs::create_directory_symlink(dir_.Path() / "team", dir_.Path() / "mine");
    fs::create_directory_symlink("../own", dir_.Path() / "team/theirs");
    fs::create_directory_symlink("../team", dir_.Path() / "own/relative");
    struct Case {
        const char* folder;
        int error;
    };
    const Case cases[] = {
        {"mine/sub", 0},           // the user's own link
        {"own/relative/sub/", 0},  // relative, in the user's own folder
        {"team/theirs", ELOOP},   {"mine/theirs/", ELOOP},
        {"team/missing", ENOENT}, {"source.udc", ENOTDIR},
    };
    for (const Case& c : cases) {
        plat::HeldFolder held;
        EXPECT_EQ(held.Open(dir_.File(c.folder)), c.error) << c.folder;
    }
    plat::HeldFolder relative;
    EXPECT_EQ(relative.Open("team/sub"), EINVAL);
}

TEST_F(HeldFolderTest, AncestryNamesEveryFolderUpToTheRoot) {
    fs::create_directory_symlink(dir_.Path() / "own", dir_.Path() / "alias");
    plat::HeldFolder own;
    plat::HeldFolder alias;
    ASSERT_EQ(own.Open(dir_.File("own")), 0);
    ASSERT_EQ(alias.Open(dir_.File("alias")), 0);
    std::vector<plat::FolderId> ownIds;
    std::vector<plat::FolderId> aliasIds;
    ASSERT_EQ(own.Ancestry(&ownIds), 0);
    ASSERT_EQ(alias.Ancestry(&aliasIds), 0);
    EXPECT_EQ(ownIds, aliasIds);
    EXPECT_EQ(ownIds.size(),
              static_cast<size_t>(std::distance(dir_.Path().begin(), dir_.Path().end())) + 1);
}

// Every folder inside, however deep, but not one a link inside leads to.
TEST_F(HeldFolderTest, FolderIdsWithinNameEveryFolderInsideButNoLinkedOne) {
    fs::create_directories(dir_.Path() / "own/a/b/c");
    fs::create_directory_symlink(dir_.Path() / "team", dir_.Path() / "own/netshare");
    const auto id = [this](const char* folder) {
        plat::HeldFolder held;
        std::vector<plat::FolderId> ancestry;
        EXPECT_EQ(held.Open(dir_.File(folder)), 0);
        EXPECT_EQ(held.Ancestry(&ancestry), 0);
        return ancestry.front();
    };
    std::vector<plat::FolderId> ids;
    ASSERT_EQ(plat::FolderIdsWithin(dir_.File("own"), &ids), 0);
    EXPECT_EQ(ids.size(), 4u);
    for (const char* inside : {"own", "own/a/b/c"}) {
        EXPECT_NE(std::ranges::find(ids, id(inside)), ids.end()) << inside;
    }
    EXPECT_EQ(std::ranges::find(ids, id("team")), ids.end());
    EXPECT_EQ(plat::FolderIdsWithin(dir_.File("missing"), &ids), 0);
    EXPECT_TRUE(ids.empty());
}

TEST_F(HeldFolderTest, WritesStayInTheHeldFolderAndNeverFollowALink) {
    plat::HeldFolder team;
    ASSERT_EQ(team.Open(dir_.File("team/sub")), 0);
    fs::create_symlink(dir_.Path() / "own/dict.udc", dir_.Path() / "team/sub/link.udc");
    EXPECT_EQ(team.Replace("link.udc", "x"), ELOOP);
    EXPECT_EQ(team.CreateExclusive("link.udc", "x"), EEXIST);
    std::string bytes;
    EXPECT_EQ(team.ReadWhole("link.udc", 100, &bytes), ELOOP);
    EXPECT_EQ(team.Replace("../own/dict.udc", "x"), EINVAL);
    // The folder moved away after it was held: the write follows the folder,
    // not its old name.
    fs::rename(dir_.Path() / "team/sub", dir_.Path() / "team/moved");
    fs::create_directory_symlink(dir_.Path() / "own", dir_.Path() / "team/sub");
    ASSERT_EQ(team.Replace("dict.udc", "replaced"), 0);
    EXPECT_EQ(dir_.Read("team/moved/dict.udc"), "replaced");
    EXPECT_EQ(dir_.Read("own/dict.udc"), "own dictionary");
    int held = -1;
    ASSERT_EQ(team.CreateExclusive("dict.udc.lock", "", &held), 0);
    EXPECT_GE(held, 0);
    close(held);
    EXPECT_TRUE(fs::exists(dir_.Path() / "team/moved/dict.udc.lock"));
    EXPECT_EQ(team.Remove("dict.udc.lock"), 0);
}

// A file another user made is read only up to a bound, in parts: a sparse
// file of a terabyte is as quick to refuse as one a byte too long.
TEST_F(HeldFolderTest, ReadsAFileOnlyUpToItsBound) {
    const size_t bound = 100000;  // more than one part
    dir_.Write("team/sub/exact", std::string(bound, 'x'));
    dir_.Write("team/sub/longer", std::string(bound, 'x') + "y");
    { std::ofstream sparse(dir_.Path() / "team/sub/sparse"); }
    fs::resize_file(dir_.Path() / "team/sub/sparse", uintmax_t{1} << 40);
    plat::HeldFolder team;
    ASSERT_EQ(team.Open(dir_.File("team/sub")), 0);
    std::string bytes;
    EXPECT_EQ(team.ReadWhole("exact", bound, &bytes), 0);
    EXPECT_EQ(bytes.size(), bound);
    EXPECT_EQ(team.ReadWhole("longer", bound, &bytes), EFBIG);
    EXPECT_EQ(bytes, std::string(bound, 'x'));
    EXPECT_EQ(team.ReadWhole("sparse", bound, &bytes), EFBIG);
    EXPECT_EQ(bytes.size(), bound);
    EXPECT_LE(bytes.capacity(), 2 * bound);
}

// A team member swaps the share's folder for a link to the user's own
// folder, over and over, while the program copies into it: the user's file
// keeps its bytes whatever the timing.
TEST_F(HeldFolderTest, ASwappedFolderNeverRedirectsACopy) {
    testsupport::FolderSwapper swapper(dir_.Path() / "team/sub", dir_.Path() / "own");
    int written = 0;
    for (int i = 0; i < 400; ++i) {
        const int copied =
            plat::ReplaceFileWithCopy(dir_.File("team/sub/dict.udc"), dir_.File("source.udc"));
        written += copied == 0 ? 1 : 0;
        EXPECT_TRUE(copied == 0 || copied == ELOOP) << copied;
    }
    EXPECT_GT(swapper.Swaps(), 0);
    EXPECT_GT(written, 0);
    EXPECT_EQ(dir_.Read("own/dict.udc"), "own dictionary");
}

// A member plants a set-id file, writable by all, where the user's output
// goes (or where a copy comes from): the user's file never becomes a program
// that runs as the user, nor one the member may write.
TEST_F(HeldFolderTest, APlantedFileLendsNoSetIdBitsToTheUsersFile) {
    const mode_t oldMask = umask(022);
    struct Case {
        const char* what;
        bool othersFile;
        mode_t expected;
    };
    std::vector<Case> cases = {{"the user's own file", false, 0777}};
    // Only root can give a planted file another owner.
    if (geteuid() == 0) {
        cases.push_back({"another owner's file", true, 0644});
    }
    plat::HeldFolder team;
    plat::HeldFolder top;
    ASSERT_EQ(team.Open(dir_.File("team/sub")), 0);
    ASSERT_EQ(top.Open(dir_.Folder()), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto plant = [&](const std::string& name) {
            dir_.Write("team/sub/" + name, "planted");
            const std::string path = dir_.File("team/sub/" + name);
            if (c.othersFile) {
                ASSERT_EQ(chown(path.c_str(), 65534, 65534), 0);
            }
            ASSERT_EQ(chmod(path.c_str(), 06777), 0);
        };
        const auto modeOf = [&](const std::string& name) {
            struct stat info {};
            EXPECT_EQ(stat(dir_.File("team/sub/" + name).c_str(), &info), 0);
            EXPECT_EQ(info.st_uid, geteuid());
            return info.st_mode & 07777;
        };
        plant("replaced.udc");
        ASSERT_EQ(team.Replace("replaced.udc", "mine"), 0);
        EXPECT_EQ(modeOf("replaced.udc"), c.expected);
        plant("moved.udc");
        dir_.Write("finished.udc", "mine");
        ASSERT_EQ(team.ReplaceWithFile("moved.udc", top, "finished.udc"), 0);
        EXPECT_EQ(modeOf("moved.udc"), c.expected);
        // A copy out of the team's folder takes the source's bits under the
        // umask.
        plant("source.udc");
        ASSERT_EQ(top.CreateCopyOf("copied.udc", team, "source.udc"), 0);
        struct stat copied {};
        ASSERT_EQ(stat(dir_.File("copied.udc").c_str(), &copied), 0);
        EXPECT_EQ(copied.st_mode & 07777, c.expected & ~mode_t{022});
        fs::remove(dir_.Path() / "copied.udc");
    }
    umask(oldMask);
}

// A file made as it is written arrives whole, in order; a producer that
// fails, by itself or because a piece could not be written, leaves the
// previous file as it was and no temporary file beside it.
TEST_F(HeldFolderTest, AProducedFileReplacesTheOldOneOnlyWhenWhole) {
    plat::HeldFolder own;
    ASSERT_EQ(own.Open(dir_.File("own")), 0);
    const std::string large(3 << 20, 'w');
    ASSERT_EQ(own.ReplaceProduced("dict.udc",
                                  [&](const plat::PutPiece& put) {
                                      int error = put("first ");
                                      error = error == 0 ? put(large) : error;
                                      return error == 0 ? put(" last") : error;
                                  }),
              0);
    EXPECT_TRUE(dir_.Read("own/dict.udc") == "first " + large + " last");

    dir_.Write("own/dict.udc", "own dictionary");
    EXPECT_EQ(own.ReplaceProduced("dict.udc",
                                  [](const plat::PutPiece& put) {
                                      put("half of it");
                                      return ECANCELED;
                                  }),
              ECANCELED);
    // A file size limit makes the second piece's write fail, as a full disk
    // would.
    struct rlimit old {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto oldSignal = signal(SIGXFSZ, SIG_IGN);
    struct rlimit limited = old;
    limited.rlim_cur = 1 << 20;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    int refused = 0;
    const int failed = own.ReplaceProduced("dict.udc", [&](const plat::PutPiece& put) {
        const int first = put("small");
        refused = put(large);
        return first != 0 ? first : refused;
    });
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, oldSignal);
    EXPECT_EQ(refused, EFBIG);
    EXPECT_EQ(failed, EFBIG);
    EXPECT_EQ(dir_.Read("own/dict.udc"), "own dictionary");
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_.Path() / "own")) {
        names.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(names, std::vector<std::string>{"dict.udc"});
}

// A member swaps the temporary file of a replace for a link, or for a file of
// theirs, while it is written: neither takes the name, the one written is
// removed, and theirs stays where they put it.
TEST_F(HeldFolderTest, ATemporarySwappedWhileWrittenNeverTakesTheName) {
    plat::HeldFolder team;
    ASSERT_EQ(team.Open(dir_.File("team/sub")), 0);
    const fs::path folder = dir_.Path() / "team/sub";
    for (const bool link : {true, false}) {
        std::string theirs;
        const int replaced = team.ReplaceProduced("dict.udc", [&](const plat::PutPiece& put) {
            for (const auto& entry : fs::directory_iterator(folder)) {
                if (entry.path().filename().string().starts_with(".tolvane-")) {
                    theirs = entry.path().filename().string();
                }
            }
            fs::remove(folder / theirs);
            if (link) {
                fs::create_symlink(dir_.Path() / "own/dict.udc", folder / theirs);
            } else {
                std::ofstream(folder / theirs) << "planted";
            }
            return put("new words");
        });
        EXPECT_EQ(replaced, ESTALE) << link;
        EXPECT_EQ(dir_.Read("team/sub/dict.udc"), "team dictionary");
        EXPECT_EQ(dir_.Read("own/dict.udc"), "own dictionary");
        EXPECT_TRUE(fs::is_symlink(folder / theirs) == link) << theirs;
        EXPECT_TRUE(fs::exists(fs::symlink_status(folder / theirs))) << theirs;
        fs::remove(folder / theirs);
    }
}

}  // namespace
