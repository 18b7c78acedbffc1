// Registration into a shared memory over the folder service: the copy's
// change reaches the network file and the hold is gone afterwards.
#include <gtest/gtest.h>

#include <filesystem>

#include "client/modules/trm/trmAccessManage.h"
#include "client/modules/trm/trmCallbacks.h"
#include "components/sharevault/sharedFolderMgr.h"
#include "fakeTrmHost.h"
#include "support/scriptedSharedFileMgr.h"
#include "support/tempDir.h"

namespace {

TEST(TrmSharedFolder, RegistrationUploadsTheChangedCopyAndReleasesTheHold) {
    testsupport::TempDir dir;
    std::filesystem::create_directories(dir.Path() / "net");
    std::filesystem::create_directories(dir.Path() / "dl");
    dir.Write("net/tm.tmdb", "before");
    dir.Write("net/tm.ini", "[Admin]\nCount=0\n");
    // A folder the team shares: everyone may write it.
    std::filesystem::permissions(dir.Path() / "net", std::filesystem::perms(0777));
    std::string net = dir.File("net/tm");
    std::string dl = dir.File("dl/shared/tm");
    CsharedFolderMgr mgr(dir.File("dl") + "/", true, nullptr);
    ASSERT_TRUE(mgr.AddInfo({CsharedFileMgr::kTypeTransMem, net, net, "Team", {}}));
    std::string local;
    ASSERT_EQ(mgr.Download(CsharedFileMgr::kTypeTransMem, net, local, 1), 0);
    testsupport::ScopedSharedFileMgr active(mgr);

    FakeTrmHost host;
    CtrmAccessManage manage(host);
    ASSERT_EQ(manage.Load("Company", "/s/t.ini", "/c/", "/u/",
                          std::string(FAKE_PELLUM_DIR) + "/fakePellum_full.so"),
              0);
    ASSERT_EQ(manage.Create(nullptr, nullptr, "tmem"), 0);

    ASSERT_EQ(trm_callbacks::PreRegDB(dl.c_str()), 1);
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "net/tm.tmdb.lock"));
    dir.Write("dl/shared/tm.tmdb", "after");
    EXPECT_EQ(trm_callbacks::PostRegDB(), 1);
    EXPECT_EQ(dir.Read("net/tm.tmdb"), "after");
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "net/tm.tmdb.lock"));
    EXPECT_FALSE(mgr.CheckModifiedWithNetPath(CsharedFileMgr::kTypeTransMem, net));

    // Another client holding the file stops the registration before any hold.
    {
        int status = 0;
        auto other = mgr.CreateOpenLocker(CsharedFileMgr::kTypeTransMem, net, 16, &status);
        ASSERT_NE(other, nullptr);
        EXPECT_EQ(trm_callbacks::PreRegDB(dl.c_str()), 0);
        EXPECT_EQ(trm_callbacks::PostRegDB(), 1);
    }
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "net/tm.tmdb.lock"));
}

}  // namespace
