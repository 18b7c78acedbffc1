#include "client/modules/tool/style/toolTrsStyleFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "support/tempDir.h"

namespace {

namespace fs = std::filesystem;

// What lies at a style's staging name when a save begins, in a style folder
// the whole team may write: the user's own leftover goes; anything another
// put there stays as it was and refuses the save, which leaves the style.
TEST(ToolSaveStyleFile, RemovesOnlyTheUsersOwnLeftoverStaging) {
    struct Case {
        const char* what;
        std::function<void(const testsupport::TempDir&)> place;
        int error;
        bool onlyRoot = false;  // only root may give a file to another user
    };
    const std::vector<Case> cases = {
        {"the user's own leftover",
         [](const testsupport::TempDir& dir) { dir.Write("team/s.ini.tmp", "half a save"); }, 0},
        {"a member's file",
         [](const testsupport::TempDir& dir) {
             dir.Write("team/s.ini.tmp", "a member's");
             ASSERT_EQ(chown(dir.File("team/s.ini.tmp").c_str(), 4242, 4242), 0);
         },
         EPERM, true},
        {"a link to the user's file",
         [](const testsupport::TempDir& dir) {
             fs::create_symlink(dir.File("own.ini"), dir.File("team/s.ini.tmp"));
         },
         ELOOP},
        {"a second name of the user's file",
         [](const testsupport::TempDir& dir) {
             fs::create_hard_link(dir.File("own.ini"), dir.File("team/s.ini.tmp"));
         },
         EPERM},
    };
    for (const Case& c : cases) {
        if (c.onlyRoot && geteuid() != 0) {
            continue;
        }
        testsupport::TempDir dir;
        fs::create_directory(dir.Path() / "team");
        fs::permissions(dir.Path() / "team", fs::perms(0777));
        dir.Write("team/s.ini", "kept\n");
        dir.Write("own.ini", "the user's own\n");
        c.place(dir);
        const std::string before = dir.Read("team/s.ini.tmp");
        const int saved = ToolSaveStyleFile(dir.File("team/s.ini"), [](const std::string& path) {
            std::ofstream(path, std::ios::app) << "added\n";
        });
        EXPECT_EQ(saved, c.error) << c.what;
        EXPECT_EQ(dir.Read("team/s.ini"), c.error == 0 ? "kept\nadded\n" : "kept\n") << c.what;
        EXPECT_EQ(dir.Read("own.ini"), "the user's own\n") << c.what;
        if (c.error == 0) {
            EXPECT_FALSE(fs::exists(fs::symlink_status(dir.File("team/s.ini.tmp")))) << c.what;
        } else {
            EXPECT_EQ(dir.Read("team/s.ini.tmp"), before) << c.what;
        }
    }
}

}  // namespace
