// A team member who may write the share writes records and files there to
// reach the user's own files. The user's files must keep their bytes, the
// team folder its mode, and the copies stay in their own folder.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "components/sharevault/sharedFolderElement.h"
#include "components/sharevault/sharedFolderMgr.h"
#include "components/sharevault/sharedPathGuard.h"
#include "support/folderSwapper.h"
#include "support/ownMountNamespace.h"
#include "support/tempDir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::TempDir;

constexpr int kTrustEJ = CsharedFileMgr::kTypeDictEJ;
constexpr int kTrustJE = CsharedFileMgr::kTypeDictJE;
constexpr int kTrustTM = CsharedFileMgr::kTypeTransMem;

class SharedFolderTrustTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* folder : {"user/ej", "user/je", "user/dic", "team/sub"}) {
            fs::create_directories(dir_.Path() / folder);
        }
        dir_.Write("user/ej/user.udc", std::string(20000, 'u'));
        dir_.Write("user/je/user.jdc", "je dictionary");
        dir_.Write("user/dic/user.tmdb", "1.2 million pairs");
        dir_.Write("team/dict.udc", "team dictionary");
        dir_.Write("team/tm.tmdb", "team memory");
        fs::permissions(dir_.Path() / "team", fs::perms(0777));
        // The user's records folder is the team's, linked in.
        fs::create_directory_symlink(dir_.Path() / "team", dir_.Path() / "user/netshare");
        mgr_.SetEnvRootPath(User("netshare/"));
    }
    std::string User(const std::string& name) const { return dir_.File("user/" + name); }
    std::string Team(const std::string& name) const { return dir_.File("team/" + name); }

    // The user's own files as they were.
    void ExpectOwnFilesKept() const {
        EXPECT_TRUE(dir_.Read("user/ej/user.udc") == std::string(20000, 'u'))
            << "the user's dictionary changed";
        EXPECT_EQ(dir_.Read("user/je/user.jdc"), "je dictionary");
        EXPECT_EQ(dir_.Read("user/dic/user.tmdb"), "1.2 million pairs");
        EXPECT_EQ(fs::status(dir_.Path() / "team").permissions() & fs::perms::all, fs::perms(0777));
    }

    TempDir dir_;
    CsharedFolderMgr mgr_{dir_.File("user") + "/", true, nullptr};
};

std::string Record(int n, int type, const std::string& net, const std::string& download) {
    return "[File" + std::to_string(n) + "]\nType=" + std::to_string(type) + "\nNetPath=" + net +
           "\nDownloadPath=" + download + "\nTitle=T" + std::to_string(n) + "\nTime0=1\nTime2=1\n";
}

TEST_F(SharedFolderTrustTest, RecordsWrittenByATeamMemberReachOnlyTheCopiesFolder) {
    // A folder of the share that leads into the user's own folder, and a
    // network file that is a link to the user's dictionary.
    fs::create_directory_symlink(dir_.Path() / "user/ej", dir_.Path() / "team/sub/in");
    fs::create_symlink(dir_.Path() / "user/je/user.jdc", dir_.Path() / "team/link.jdc");
    // The records file's damaged copy is a link to the user's dictionary.
    fs::create_symlink(dir_.Path() / "user/ej/user.udc", dir_.Path() / "team/shared.ini.damaged");
    std::string records;
    int n = 0;
    // Kept, with its copy rebuilt in the copies folder.
    records += Record(++n, kTrustEJ, Team("dict"), User("ej/user"));
    // Refused: a network file in the user's folder, in place or with a copy.
    records += Record(++n, kTrustTM, User("dic/user"), Team("stolen"));
    records += Record(++n, kTrustTM, User("dic/user"), User("dic/user"));
    records += Record(++n, kTrustTM, "/" + User("dic/user"), User("dic/user"));
    records += Record(++n, kTrustTM, Team("../user/dic/user"), Team("x"));
    records += Record(++n, kTrustEJ, Team("sub/in/user"), Team("y"));
    records += Record(++n, kTrustJE, Team("link"), Team("z"));
    // Refused: a copy without a plain name, and a second record of one copy.
    records += Record(++n, kTrustTM, Team("tm"), Team(".."));
    records += Record(++n, kTrustTM, Team("tm"), Team("a/"));
    records += Record(++n, kTrustEJ, Team("tm"), "/elsewhere/user");
    // Refused: paths no call of the system takes.
    records += Record(++n, kTrustJE, Team(std::string(1 << 20, 'n')), Team("w"));
    records += Record(++n, kTrustJE, Team("long"), Team(std::string(1 << 20, 'd')));
    dir_.Write("team/shared.ini", records);

    EXPECT_FALSE(mgr_.LoadFromDBIni());
    const std::vector<DsharedFileInfo> kept = mgr_.GetAllInfo();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].m_strNetPath, Team("dict"));
    EXPECT_EQ(kept[0].m_strDownloadPath, User("shared/user"));
    EXPECT_EQ(mgr_.GetDownloadFolderPath(kTrustEJ), User("shared/"));

    // Whatever the program then does with the records stays in the copies
    // folder and the share.
    std::vector<DsharedFileInfo> failed;
    EXPECT_EQ(mgr_.DownloadAll({true, true, nullptr}, &failed), 0);
    EXPECT_EQ(dir_.Read("user/shared/user.udc"), "team dictionary");
    EXPECT_EQ(fs::status(dir_.Path() / "user/shared").permissions() & fs::perms::all,
              fs::perms(0700));
    std::string local;
    EXPECT_NE(mgr_.Download(kTrustTM, User("dic/user"), local, 1), 0);
    EXPECT_NE(mgr_.Download(kTrustJE, Team("link"), local, 1), 0);
    EXPECT_NE(mgr_.UpdateAdminInfo(kTrustTM, User("dic/user"), {}), 0);
    for (const DsharedFileInfo& info : kept) {
        auto element = mgr_.CreateElmObjFromDownloadPath(info.m_nType, info.m_strDownloadPath);
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(element->UpSync(), 0);
        EXPECT_TRUE(mgr_.DeleteFiles(info.m_nType, info.m_strDownloadPath));
    }
    // The program's own additions follow the same rules.
    EXPECT_FALSE(mgr_.AddInfo({kTrustTM, User("dic/user"), User("dic/user"), "T", {}}));
    EXPECT_FALSE(mgr_.AddInfo({kTrustTM, Team("tm"), User("dic/user"), "T", {}}));
    EXPECT_TRUE(mgr_.AddInfo({kTrustTM, Team("tm"), Team("tm"), "In place", {}}));
    EXPECT_TRUE(mgr_.AddInfo({kTrustTM, Team("tm"), User("shared/tm"), "Copy", {}}));

    ExpectOwnFilesKept();
    // The damaged records file was renamed over the link, which was never
    // followed.
    EXPECT_EQ(dir_.Read("team/shared.ini.damaged"), records);
    EXPECT_EQ(dir_.Read("team/dict.udc"), "team dictionary");
}

// A record may name any file of the user's outside the program's folder as
// its network file; only a folder the team shares holds one, so an upload
// never puts the copy's bytes over a file in a folder only the user writes.
TEST_F(SharedFolderTrustTest, ARecordNamingAFileInAFolderOnlyTheUserWritesIsRefused) {
    fs::create_directories(dir_.Path() / "docs");
    fs::permissions(dir_.Path() / "docs", fs::perms(0700));
    dir_.Write("docs/mydict.udc", "my own words");
    dir_.Write("team/shared.ini", Record(1, kTrustEJ, dir_.File("docs/mydict"), User("shared/m")) +
                                      Record(2, kTrustEJ, Team("dict"), User("shared/dict")));
    EXPECT_FALSE(mgr_.LoadFromDBIni());
    std::vector<DsharedFileInfo> failed;
    mgr_.DownloadAll({true, true, nullptr}, &failed);
    for (const DsharedFileInfo& info : mgr_.GetAllInfo()) {
        dir_.Write("user/" + info.m_strDownloadPath.substr(User("").size()) + ".udc", "attack");
        auto element = mgr_.CreateElmObjFromDownloadPath(info.m_nType, info.m_strDownloadPath);
        ASSERT_NE(element, nullptr);
        element->UpSync();
    }
    EXPECT_EQ(dir_.Read("docs/mydict.udc"), "my own words");
    EXPECT_EQ(dir_.Read("team/dict.udc"), "attack");
    std::string local;
    EXPECT_NE(mgr_.Download(kTrustEJ, dir_.File("docs/mydict"), local, 1), 0);
    EXPECT_FALSE(mgr_.AddInfo({kTrustEJ, dir_.File("docs/mydict"), User("shared/m"), "T", {}}));
}

// A team member makes each file the program reads from the share a sparse
// file of a terabyte: each is damaged past its bound, never read whole.
TEST_F(SharedFolderTrustTest, HugeFilesOnTheShareAreDamagedNotReadWhole) {
    const auto huge = [this](const char* name) {
        dir_.Write(name, "");
        fs::resize_file(dir_.Path() / name, uintmax_t{1} << 40);
    };
    const auto foreign = [this](const char* name) {
        return chown(dir_.File(name).c_str(), 65534, static_cast<gid_t>(-1)) == 0;
    };
    huge("team/shared.ini");
    EXPECT_FALSE(mgr_.LoadFromDBIni());
    // Set aside whole by its name, never copied.
    EXPECT_EQ(fs::file_size(dir_.Path() / "team/shared.ini.damaged"), uintmax_t{1} << 40);
    ASSERT_TRUE(mgr_.AddInfo({kTrustEJ, Team("dict"), User("shared/dict"), "Team", {}}));
    EXPECT_LT(fs::file_size(dir_.Path() / "team/shared.ini"), 1000u);

    huge("team/dict.ini");
    EXPECT_EQ(mgr_.CheckWritePermission(kTrustEJ, Team("dict")),
              CsharedFolderMgr::kStatusAdminInfo);
    EXPECT_EQ(mgr_.UpdateAdminInfo(kTrustEJ, Team("dict"), {}), CsharedFolderMgr::kStatusAdminInfo);

    huge("team/dict.udc.lock");
    int status = 0;
    EXPECT_FALSE(mgr_.WaitForAccess(kTrustEJ, Team("dict"), 1, 100));
    EXPECT_EQ(mgr_.CreateOpenLocker(kTrustEJ, Team("dict"), 0, &status), nullptr);
    EXPECT_EQ(status, CsharedFolderMgr::kStatusInUse);
    if (!foreign("team/dict.udc.lock")) {
        GTEST_SKIP() << "no other user to give the files to";
    }
    EXPECT_EQ(mgr_.CreateOpenLocker(kTrustEJ, Team("dict"), 0, &status), nullptr);
    EXPECT_EQ(status, CsharedFolderMgr::kStatusForeignLock);
    huge("team/shared.ini.lock");
    ASSERT_TRUE(foreign("team/shared.ini.lock"));
    EXPECT_FALSE(mgr_.RemoveInfoFromNetPath(kTrustEJ, Team("dict")));
    EXPECT_TRUE(fs::exists(dir_.Path() / "team/shared.ini.lock"));
}

// Runs the work with the folder bind-mounted at the mount point, in a mount
// namespace of its own.
std::optional<bool> WithBindMount(const fs::path& folder, const fs::path& point,
                                  const std::function<bool()>& work) {
    return testsupport::InOwnMountNamespace(
        [&] { return mount(folder.c_str(), point.c_str(), nullptr, MS_BIND, nullptr) == 0; }, work);
}

// A bind mount gives a folder inside the user's own folder a name on the
// share; the user's dictionary folder is open to everyone (a umask of 0), so
// only its identity tells it from a team's folder.
TEST_F(SharedFolderTrustTest, AFolderInsideTheUsersFolderIsNoShareUnderAnyName) {
    fs::permissions(dir_.Path() / "user/ej", fs::perms(0777));
    fs::create_directories(dir_.Path() / "team/mnt");
    dir_.Write("team/shared.ini", Record(1, kTrustEJ, Team("mnt/user"), User("shared/user")));
    const std::optional<bool> refused =
        WithBindMount(dir_.Path() / "user/ej", dir_.Path() / "team/mnt", [this] {
            const bool loaded = mgr_.LoadFromDBIni();
            std::vector<DsharedFileInfo> failed;
            mgr_.DownloadAll({true, true, nullptr}, &failed);
            dir_.Write("user/shared/user.udc", "attack");
            auto element = mgr_.CreateElmObjFromDownloadPath(kTrustEJ, User("shared/user"));
            if (element != nullptr) {
                element->UpSync();
            }
            return !loaded && element == nullptr;
        });
    if (!refused) {
        GTEST_SKIP() << "no mount namespace of its own";
    }
    EXPECT_TRUE(*refused) << "the record of the bind-mounted folder was kept";
    ExpectOwnFilesKept();
}

// A network file replaced after the record was read by anything but a file
// of its own (a link, a fifo, or a second name of a file of the user's,
// which fs.protected_hardlinks=0 lets any member make) is neither copied nor
// replaced, and a records file put there as a link is not replaced.
TEST_F(SharedFolderTrustTest, OddFilesPutOnTheShareLaterAreRefused) {
    ASSERT_TRUE(mgr_.LoadFromDBIni());
    ASSERT_TRUE(mgr_.AddInfo({kTrustEJ, Team("dict"), User("shared/dict"), "Team", {}}));
    ASSERT_EQ(mgr_.DownSyncWithNetPath(kTrustEJ, Team("dict"), 0), 0);
    auto element = mgr_.CreateElmObjFromDownloadPath(kTrustEJ, User("shared/dict"));
    ASSERT_NE(element, nullptr);
    const fs::path net = dir_.Path() / "team/dict.udc";
    const fs::path own = dir_.Path() / "user/ej/user.udc";
    struct Plant {
        const char* what;
        std::function<void()> make;
    } const plants[] = {
        {"link", [&] { fs::create_symlink(own, net); }},
        {"fifo", [&] { ASSERT_EQ(mkfifo(net.c_str(), 0666), 0); }},
        {"hard link", [&] { fs::create_hard_link(own, net); }},
    };
    for (const Plant& plant : plants) {
        SCOPED_TRACE(plant.what);
        dir_.Write("user/shared/dict.udc", "changed copy");
        fs::remove(net);
        plant.make();
        const fs::file_status planted = fs::symlink_status(net);
        EXPECT_EQ(element->UpSync(), CsharedFolderMgr::kStatusIo);
        EXPECT_EQ(element->DownSync(0), CsharedFolderMgr::kStatusIo);
        EXPECT_EQ(dir_.Read("user/shared/dict.udc"), "changed copy");
        EXPECT_EQ(fs::symlink_status(net).type(), planted.type())
            << "the planted file was replaced";
        EXPECT_EQ(fs::hard_link_count(own),
                  fs::is_symlink(planted) || fs::is_fifo(planted) ? 1u : 2u)
            << "the planted name was replaced";
        fs::remove(net);
    }

    fs::remove(dir_.Path() / "team/shared.ini");
    fs::create_symlink(dir_.Path() / "user/ej/user.udc", dir_.Path() / "team/shared.ini");
    EXPECT_FALSE(mgr_.RemoveInfoFromNetPath(kTrustEJ, Team("dict")));
    ExpectOwnFilesKept();
}

// A team member swaps the records file for a link to the user's dictionary,
// over and over, while the program saves its records: every save either
// writes the share's records file or is refused.
TEST_F(SharedFolderTrustTest, RecordsSavedWhileTheFileIsSwappedForALinkReachNoOwnFile) {
    ASSERT_TRUE(mgr_.LoadFromDBIni());
    ASSERT_TRUE(mgr_.AddInfo({kTrustTM, Team("tm"), User("shared/tm"), "Copy", {}}));
    {
        testsupport::FolderSwapper swapper(dir_.Path() / "team/shared.ini",
                                           dir_.Path() / "user/ej/user.udc");
        for (int i = 0; i < 200; ++i) {
            mgr_.AddInfo({kTrustEJ, Team("dict"), User("shared/dict"), "Team", {}});
            mgr_.RemoveInfoFromNetPath(kTrustEJ, Team("dict"));
        }
        EXPECT_GT(swapper.Swaps(), 0);
    }
    ExpectOwnFilesKept();
}

// A team member swaps the share's folder for a link to the user's own
// dictionary folder while the program uploads and downloads the shared
// dictionary that lies in it: the user's dictionary keeps its bytes, and the
// copy never takes them.
TEST_F(SharedFolderTrustTest, ASwappedShareFolderNeverRedirectsUploadsOrDownloads) {
    fs::permissions(dir_.Path() / "team/sub", fs::perms(0777));
    dir_.Write("team/sub/user.udc", "team words");
    dir_.Write("team/shared.ini", Record(1, kTrustEJ, Team("sub/user"), User("shared/user")));
    ASSERT_TRUE(mgr_.LoadFromDBIni());
    ASSERT_EQ(mgr_.DownSyncWithNetPath(kTrustEJ, Team("sub/user"), 0), 0);
    auto element = mgr_.CreateElmObjFromDownloadPath(kTrustEJ, User("shared/user"));
    ASSERT_NE(element, nullptr);
    {
        testsupport::FolderSwapper swapper(dir_.Path() / "team/sub", dir_.Path() / "user/ej");
        for (int i = 0; i < 200; ++i) {
            dir_.Write("user/shared/user.udc", "copy words");
            element->UpSync();
            element->DownSync(0);
            EXPECT_TRUE(dir_.Read("user/shared/user.udc").find("team") == 0 ||
                        dir_.Read("user/shared/user.udc") == "copy words")
                << "the copy took the user's own dictionary";
        }
        EXPECT_GT(swapper.Swaps(), 0);
    }
    ExpectOwnFilesKept();
}

// Records of the earlier layout, whose copies lay in the user's folder
// itself: kept, their copies now in the copies folder, fetched again.
TEST_F(SharedFolderTrustTest, EarlierRecordsMoveTheirCopiesToTheCopiesFolder) {
    dir_.Write("user/dict.udc", "old copy");
    dir_.Write("team/shared.ini", Record(1, kTrustEJ, "/" + Team("dict"), User("dict")) +
                                      Record(2, kTrustTM, Team("tm"), Team("tm")));
    ASSERT_TRUE(mgr_.LoadFromDBIni());
    const std::vector<DsharedFileInfo> records = mgr_.GetAllInfo();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].m_strDownloadPath, User("shared/dict"));
    EXPECT_EQ(records[0].m_reserved, (std::array<int, 6>{}));
    EXPECT_EQ(records[1].m_strDownloadPath, Team("tm"));
    EXPECT_TRUE(mgr_.CheckModifiedWithNetPath(kTrustEJ, "/" + Team("dict")));
    std::vector<DsharedFileInfo> failed;
    EXPECT_EQ(mgr_.DownloadAll({false, true, nullptr}, &failed), 0);
    EXPECT_EQ(dir_.Read("user/shared/dict.udc"), "team dictionary");
    EXPECT_EQ(dir_.Read("user/dict.udc"), "old copy");
    EXPECT_NE(dir_.Read("team/shared.ini").find("DownloadPath=" + User("shared/dict")),
              std::string::npos);
}

TEST(SharedPathGuardTest, JudgesNetworkPathsAndCopies) {
    TempDir dir;
    fs::create_directories(dir.Path() / "user");
    const CsharedPathGuard guard(dir.File("user") + "/", dir.File("user/shared") + "/");
    struct Case {
        std::string net;
        std::string download;
        std::optional<std::string> copy;
    };
    const std::string user = dir.File("user");
    const Case cases[] = {
        {"//srv/team/dict", "/old/place/dict", user + "/shared/dict"},
        {"//srv/team/dict", "//srv/team/dict", "//srv/team/dict"},
        {"/srv/team/dict", "dict", user + "/shared/dict"},
        {"/srv/team/dict", "/old/" + std::string("\x83\x5C"), user + "/shared/\x83\x5C"},
        {"/srv/team/dict", "/old/\x83", std::nullopt},
        {"/srv/team/dict", "/old/a\tb", std::nullopt},
        {"/srv/team/dict", "/old/..", std::nullopt},
        {"/srv/team/dict", "/old/", std::nullopt},
        {"srv/team/dict", "/x/dict", std::nullopt},
        {"///srv/dict", "/x/dict", std::nullopt},
        {"/srv/./dict", "/x/dict", std::nullopt},
        {"/srv//dict", "/x/dict", std::nullopt},
        {"/srv/dict/", "/x/dict", std::nullopt},
        {user + "/ej/user", "/x/dict", std::nullopt},
        {"/" + user + "/ej/user", "/x/dict", std::nullopt},
        {user + "/shared/dict", user + "/shared/dict", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(guard.CopyPathOf(kTrustEJ, c.net, c.download), c.copy)
            << c.net << " " << c.download;
    }
}

// A network file lies only in a folder the team shares, whether it is used
// where it lies or through a copy: never the user's own files elsewhere,
// nor a scratch folder such as /tmp, nor the program's folder under another
// name.
TEST(SharedPathGuardTest, OnlyAFolderTheTeamSharesHoldsANetworkFile) {
    TempDir dir;
    for (const char* folder : {"user/ej", "docs", "team", "scratch", "mine"}) {
        fs::create_directories(dir.Path() / folder);
    }
    fs::permissions(dir.Path() / "team", fs::perms(0777));
    fs::permissions(dir.Path() / "scratch", fs::perms(01777));
    fs::permissions(dir.Path() / "mine", fs::perms(0700));
    fs::create_directory_symlink(dir.Path() / "user", dir.Path() / "alias");
    const CsharedPathGuard guard(dir.File("user") + "/", dir.File("user/shared") + "/");
    struct Case {
        const char* net;
        bool shared;
    };
    const Case cases[] = {
        {"team/dict", true},     {"docs/mydict", false},   {"mine/mydict", false},
        {"scratch/dict", false}, {"alias/ej/dict", false}, {"user/ej/dict", false},
    };
    for (const Case& c : cases) {
        const std::string net = dir.File(c.net);
        EXPECT_EQ(guard.CopyPathOf(kTrustEJ, net, net),
                  c.shared ? std::optional(net) : std::nullopt)
            << c.net;
        EXPECT_EQ(guard.CopyPathOf(kTrustEJ, net, "/old/copy"),
                  c.shared ? std::optional(dir.File("user/shared/copy")) : std::nullopt)
            << c.net;
    }
}

}  // namespace
