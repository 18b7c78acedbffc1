// Administrator keys, the administrator-information file and the rights it
// gives, and the path and record helpers the file-operation pages use.
#include <gtest/gtest.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "components/sharevault/adminInfoParser.h"
#include "components/sharevault/sharedFolderLock.h"
#include "components/sharevault/sharedFolderMgr.h"
#include "platform/codePage.h"
#include "support/heldFolderSeam.h"
#include "support/tempDir.h"

namespace {

using testsupport::TempDir;

constexpr int kAdminEJ = CsharedFileMgr::kTypeDictEJ;
constexpr int kAdminJE = CsharedFileMgr::kTypeDictJE;
constexpr int kAdminTM = CsharedFileMgr::kTypeTransMem;

TEST(AdminInfoParserTest, JudgesTheFormOfKeys) {
    struct Case {
        const char* key;
        bool valid;
    };
    const Case cases[] = {
        {"taro@PC-01", true},
        {"svc$@host.lan", true},
        {"a@b", true},
        {"", false},
        {"   ", false},
        {"taro", false},
        {"@host", false},
        {"taro@", false},
        {"ta ro@host", false},
        {"taro@host@x", false},
        {"taro@ho$t", false},
        {"\x93\xfa@host", false},
        {"abcdefghijklmnopqrstuvwxyz0123456@host", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CadminInfoParser::IsValidAdminInfo(c.key), c.valid) << c.key;
    }
}

TEST(AdminInfoParserTest, SplitsAValidKeyOnly) {
    std::string account = "unchanged";
    std::string computer = "unchanged";
    EXPECT_FALSE(CadminInfoParser("no key").ExtractUserAccount(&account));
    EXPECT_FALSE(CadminInfoParser("no key").ExtractNetBiosName(&computer));
    EXPECT_EQ(account, "unchanged");
    CadminInfoParser parser("hanako@WS-7");
    ASSERT_TRUE(parser.IsValidAdminInfo());
    ASSERT_TRUE(parser.ExtractUserAccount(&account));
    ASSERT_TRUE(parser.ExtractNetBiosName(&computer));
    EXPECT_EQ(account, "hanako");
    EXPECT_EQ(computer, "WS-7");
}

TEST(AdminInfoParserTest, OwnKeyHasTheFormItChecks) {
    std::string own;
    ASSERT_TRUE(CadminInfoParser::GetOwnAdminInfoStr(&own));
    EXPECT_TRUE(CadminInfoParser::IsValidAdminInfo(own));
    EXPECT_EQ(own.find('.'), std::string::npos);
}

class SharedFolderAdminTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directories(dir_.Path() / "net");
        // A folder the team shares: everyone may write it.
        std::filesystem::permissions(dir_.Path() / "net", std::filesystem::perms(0777));
        dir_.Write("net/dict.udc", "dict");
        ASSERT_TRUE(CadminInfoParser::GetOwnAdminInfoStr(&own_));
    }
    std::string Net() const { return dir_.File("net/dict"); }

    TempDir dir_;
    CsharedFolderMgr mgr_{dir_.File("dl") + "/", true, nullptr};
    std::string own_;
};

TEST_F(SharedFolderAdminTest, CreatorIsTheFirstAdministratorAndMayWrite) {
    EXPECT_EQ(mgr_.CheckWritePermission(kAdminEJ, Net()), CsharedFileMgr::kPermissionNoAdmin);
    ASSERT_EQ(mgr_.CreateIniFile(kAdminEJ, Net()), 0);
    EXPECT_TRUE(mgr_.IsExistIniFile(kAdminEJ, Net()));
    // Another client's file is never overwritten.
    EXPECT_NE(mgr_.CreateIniFile(kAdminEJ, Net()), 0);
    std::vector<std::string> admins;
    ASSERT_EQ(mgr_.GetAdminInfoArray(kAdminEJ, Net(), &admins), 0);
    EXPECT_EQ(admins, std::vector<std::string>{own_});
    EXPECT_EQ(mgr_.CheckWritePermission(kAdminEJ, Net()), 0);
}

TEST_F(SharedFolderAdminTest, UserOutsideTheListLosesTheRight) {
    ASSERT_EQ(mgr_.CreateIniFile(kAdminTM, dir_.File("net/tm")), 0);
    dir_.Write("net/tm.tmdb", "tm");
    ASSERT_EQ(mgr_.UpdateAdminInfo(kAdminTM, dir_.File("net/tm"), {"other@PC2"}), 0);
    EXPECT_EQ(mgr_.CheckWritePermission(kAdminTM, dir_.File("net/tm")),
              CsharedFolderMgr::kNoRightTransMem);
    // Without the right the list cannot be changed back.
    EXPECT_EQ(mgr_.UpdateAdminInfo(kAdminTM, dir_.File("net/tm"), {own_}),
              CsharedFolderMgr::kNoRightTransMem);
    // An intact empty list: no administrators, as without the file.
    dir_.Write("net/dict.ini", "[Admin]\nCount=0\n");
    EXPECT_EQ(mgr_.CheckWritePermission(kAdminEJ, Net()), CsharedFileMgr::kPermissionNoAdmin);
}

TEST_F(SharedFolderAdminTest, DamagedListGivesNoRight) {
    dir_.Write("net/dict.ini", "[Admin]\nCount=2\nAdmin1=" + own_ + "\n");
    std::vector<std::string> admins{"stale@x"};
    EXPECT_EQ(mgr_.GetAdminInfoArray(kAdminEJ, Net(), &admins), CsharedFolderMgr::kStatusAdminInfo);
    EXPECT_TRUE(admins.empty());
    EXPECT_EQ(mgr_.CheckWritePermission(kAdminEJ, Net()), CsharedFolderMgr::kStatusAdminInfo);
    // A count missing, not a number or negative, a file cut short, emptied
    // by a crash while it was made, or junk: no right for anybody.
    for (const std::string& damaged : std::vector<std::string>{
             "[Admin]\nCount=1\nAdmin1=bad key\n", "[Admin]\n", "[Admin]\nCount=one\n",
             "[Admin]\nCount=-1\n", "[Admin]\nCount=1x\nAdmin1=" + own_ + "\n", "[Adm", "",
             std::string("\x00\xff\x13junk", 7)}) {
        dir_.Write("net/dict.ini", damaged);
        EXPECT_EQ(mgr_.CheckWritePermission(kAdminEJ, Net()), CsharedFolderMgr::kStatusAdminInfo)
            << damaged;
    }
}

TEST_F(SharedFolderAdminTest, HeldAdministratorFileRefusesOtherWriters) {
    ASSERT_EQ(mgr_.CreateIniFile(kAdminEJ, Net()), 0);
    {
        std::unique_ptr<CsharedFileMgr::OpenLocker> hold =
            mgr_.OpenIniFile(kAdminEJ, Net(), CsharedFileMgr::kIniShareDenyWrite);
        ASSERT_NE(hold, nullptr);
        EXPECT_EQ(mgr_.OpenIniFile(kAdminEJ, Net(), CsharedFileMgr::kIniShareDenyWrite), nullptr);
        EXPECT_EQ(mgr_.UpdateAdminInfo(kAdminEJ, Net(), {own_, "b@c"}),
                  CsharedFolderMgr::kStatusInUse);
    }
    ASSERT_EQ(mgr_.UpdateAdminInfo(kAdminEJ, Net(), {own_, "b@c"}), 0);
    std::vector<std::string> admins;
    ASSERT_EQ(mgr_.GetAdminInfoArray(kAdminEJ, Net(), &admins), 0);
    EXPECT_EQ(admins, (std::vector<std::string>{own_, "b@c"}));
    EXPECT_EQ(mgr_.UpdateAdminInfo(kAdminEJ, Net(), {"not a key"}),
              CsharedFolderMgr::kStatusAdminInfo);
    EXPECT_EQ(mgr_.OpenIniFile(kAdminEJ, dir_.File("net/none"), 0x20), nullptr);
}

// A lock file whose holder is gone is taken over; one of another user, or
// anything but a file, refuses the file, with its own message, for as long
// as it is there.
// A lock file judged left long ago gives way, while it is judged, to another
// program's that takes its name: the other's lock stays and holds the file.
TEST_F(SharedFolderAdminTest, ALockTakenWhileAnOldOneIsJudgedIsNeverRemoved) {
    const std::string lock = "net/dict.lock";
    dir_.Write(lock, "");
    std::filesystem::last_write_time(
        dir_.Path() / lock, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    plat::HeldFolderSeam::Set([&, done = false]() mutable {
        if (!done) {
            done = true;
            dir_.Write("net/taken.tmp", "elsewhere 1\n");
            std::filesystem::rename(dir_.Path() / "net/taken.tmp", dir_.Path() / lock);
        }
    });
    const CsharedFolderLock::State state = CsharedFolderLock::Inspect(Net());
    plat::HeldFolderSeam::Set(nullptr);
    EXPECT_EQ(state, CsharedFolderLock::State::kHeld);
    EXPECT_EQ(dir_.Read(lock), "elsewhere 1\n");
}

// The first line of a file of the system, as a lock file's holder names it.
std::string SystemLine(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

// A lock file is taken over only when its holder is known to be gone:
// another computer may have the host name, and a later process the pid.
TEST_F(SharedFolderAdminTest, LockFilesOfGoneHoldersAreTakenOverAndForeignOnesRefused) {
    const std::string lock = "net/dict.udc.lock";
    char host[256] = {};
    ASSERT_EQ(gethostname(host, sizeof host - 1), 0);
    const std::string boot = SystemLine("/proc/sys/kernel/random/boot_id");
    const std::string machine = SystemLine("/etc/machine-id");
    const std::string pidns = std::filesystem::read_symlink("/proc/self/ns/pid").string();
    ASSERT_FALSE(boot.empty());
    ASSERT_FALSE(machine.empty());
    std::string stat = SystemLine("/proc/self/stat");
    stat = stat.substr(stat.rfind(')') + 2);
    std::istringstream fields(stat);
    std::string start;
    for (int field = 3; field <= 22; ++field) {
        fields >> start;
    }
    const auto holder = [&](long pid, const std::string& started, const std::string& onBoot,
                            const std::string& onMachine, const std::string& ns) {
        return std::string(host) + " " + std::to_string(pid) + " start=" + started +
               " boot=" + onBoot + " machine=" + onMachine + " pidns=" + ns + "\n";
    };
    const std::string otherBoot = "00000000-0000-0000-0000-000000000000";
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    struct Case {
        const char* what;
        std::string text;
        bool aged;
        bool free;
    };
    const Case cases[] = {
        {"a process of this boot that ended", holder(999999999, "1", boot, machine, pidns), false,
         true},
        {"a process whose pid this one has now", holder(getpid(), "1", boot, machine, pidns), false,
         true},
        {"a process of an earlier boot", holder(getpid(), start, otherBoot, machine, pidns), false,
         true},
        {"an empty lock file left long ago", "", true, true},
        {"an empty lock file just made", "", false, false},
        {"this process", holder(getpid(), start, boot, machine, pidns), true, false},
        {"another computer of the same name", holder(999999999, "1", otherBoot, "other", pidns),
         true, false},
        {"another container's process", holder(999999999, "1", boot, machine, "pid:[1]"), true,
         false},
        // An earlier version's own lock: gone once no process has its pid.
        {"an ended holder named by host and pid alone", std::string(host) + " 999999999\n", false,
         true},
        {"a live holder named by host and pid alone",
         std::string(host) + " " + std::to_string(getpid()) + "\n", true, false},
        {"a process of another computer", "elsewhere 1\n", true, false},
    };
    for (const Case& c : cases) {
        dir_.Write(lock, c.text);
        if (c.aged) {
            std::filesystem::last_write_time(dir_.Path() / lock, old);
        }
        EXPECT_EQ(mgr_.WaitForAccess(kAdminEJ, Net(), 1, 100), c.free) << c.what;
        EXPECT_EQ(std::filesystem::exists(dir_.Path() / lock), !c.free) << c.what;
        std::filesystem::remove(dir_.Path() / lock);
    }
    // The program's own lock names its holder so.
    {
        int status = 0;
        auto hold = mgr_.CreateOpenLocker(kAdminEJ, Net(), 0, &status);
        ASSERT_NE(hold, nullptr);
        EXPECT_EQ(dir_.Read(lock), holder(getpid(), start, boot, machine, pidns));
    }

    std::filesystem::create_symlink(dir_.Path() / "net/dict.udc", dir_.Path() / lock);
    int status = 0;
    EXPECT_EQ(mgr_.CreateOpenLocker(kAdminEJ, Net(), 0, &status), nullptr);
    EXPECT_EQ(status, CsharedFolderMgr::kStatusForeignLock);
    EXPECT_FALSE(mgr_.WaitForAccess(kAdminEJ, Net(), 1, 100));
    std::filesystem::remove(dir_.Path() / lock);
    // Another user's lock file, stale or not, is never removed.
    dir_.Write(lock, "");
    std::filesystem::last_write_time(dir_.Path() / lock, old);
    if (chown(dir_.File(lock).c_str(), 65534, static_cast<gid_t>(-1)) != 0) {
        GTEST_SKIP() << "no other user to give the lock file to";
    }
    EXPECT_FALSE(mgr_.WaitForAccess(kAdminEJ, Net(), 1, 100));
    EXPECT_EQ(mgr_.CreateOpenLocker(kAdminEJ, Net(), 0, &status), nullptr);
    EXPECT_EQ(status, CsharedFolderMgr::kStatusForeignLock);
    EXPECT_TRUE(std::filesystem::exists(dir_.Path() / lock));
    // Nor is the records file's, however old: the save is refused.
    std::filesystem::create_directories(dir_.Path() / "dl");
    dir_.Write("dl/shared.ini.lock", "");
    std::filesystem::last_write_time(dir_.Path() / "dl/shared.ini.lock", old);
    ASSERT_EQ(chown(dir_.File("dl/shared.ini.lock").c_str(), 65534, static_cast<gid_t>(-1)), 0);
    ASSERT_TRUE(mgr_.LoadFromDBIni());
    EXPECT_FALSE(mgr_.AddInfo({kAdminEJ, Net(), dir_.File("dl/shared/dict"), "Team", {}}));
    EXPECT_TRUE(std::filesystem::exists(dir_.Path() / "dl/shared.ini.lock"));
    // The user's own, of a program on another computer that stopped in a
    // save, is taken over once older than a save holds it.
    std::filesystem::remove(dir_.Path() / "dl/shared.ini.lock");
    dir_.Write("dl/shared.ini.lock", "elsewhere 1\n");
    std::filesystem::last_write_time(dir_.Path() / "dl/shared.ini.lock", old);
    EXPECT_TRUE(mgr_.AddInfo({kAdminEJ, Net(), dir_.File("dl/shared/dict"), "Team", {}}));
}

TEST_F(SharedFolderAdminTest, FreeNamesSkipFilesAndAdministratorFiles) {
    std::string path = dir_.File("net/new");
    ASSERT_TRUE(mgr_.RenameFileIfExistSameName(kAdminEJ, path));
    EXPECT_EQ(path, dir_.File("net/new"));
    path = Net();
    dir_.Write("net/dict_1.ini", "[Admin]\n");
    ASSERT_TRUE(mgr_.RenameFileIfExistSameName(kAdminEJ, path));
    EXPECT_EQ(path, Net() + "_2");
    // Only the files of the type count.
    path = Net();
    ASSERT_TRUE(mgr_.RenameFileIfExistSameName(kAdminJE, path));
    EXPECT_EQ(path, Net());
}

TEST_F(SharedFolderAdminTest, DownSyncBringsTheCopyUpToDate) {
    const std::string copy = dir_.File("dl/shared/dict");
    EXPECT_EQ(mgr_.DownSyncWithNetPath(kAdminEJ, Net(), 0), CsharedFolderMgr::kStatusNoRecord);
    ASSERT_TRUE(mgr_.AddInfo({kAdminEJ, Net(), copy, "Team", {}}));
    ASSERT_EQ(mgr_.DownSyncWithNetPath(kAdminEJ, Net(), 0), 0);
    EXPECT_EQ(dir_.Read("dl/shared/dict.udc"), "dict");
    EXPECT_FALSE(mgr_.CheckModifiedWithNetPath(kAdminEJ, Net()));
    std::filesystem::remove(dir_.Path() / "net/dict.udc");
    EXPECT_EQ(mgr_.DownSyncWithNetPath(kAdminEJ, Net(), 0), CsharedFolderMgr::kStatusNetFileGone);
    EXPECT_EQ(dir_.Read("dl/shared/dict.udc"), "dict");
}

TEST_F(SharedFolderAdminTest, RecordsOfAllTypesComeInTypeOrder) {
    ASSERT_TRUE(mgr_.AddInfo({kAdminTM, "//n/tm", dir_.File("dl/shared/tm"), "TM", {}}));
    ASSERT_TRUE(mgr_.AddInfo({kAdminJE, "//n/je", dir_.File("dl/shared/je"), "JE", {}}));
    ASSERT_TRUE(mgr_.AddInfo({kAdminEJ, "//n/ej", dir_.File("dl/shared/ej"), "EJ", {}}));
    std::vector<std::string> titles;
    for (const DsharedFileInfo& info : mgr_.GetAllInfo()) {
        titles.push_back(info.m_strTitle);
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"EJ", "JE", "TM"}));
    DsharedFileInfo found;
    ASSERT_TRUE(mgr_.GetInfoFromDownloadPath(kAdminJE, dir_.File("dl/shared/je"), &found));
    EXPECT_EQ(found.m_strNetPath, "//n/je");
    EXPECT_TRUE(mgr_.IsRegisteredFromNetPath(kAdminTM, "//n/tm"));
    ASSERT_TRUE(mgr_.RemoveInfo(found));
    EXPECT_FALSE(mgr_.GetInfoFromNetPath(kAdminJE, "//n/je", &found));
}

TEST_F(SharedFolderAdminTest, PathHelpers) {
    EXPECT_EQ(CsharedFileMgr::SwapDirectory("/a/b/dict", "//srv/share/"), "//srv/share/dict");
    EXPECT_EQ(CsharedFileMgr::SwapDirectory("dict", "/x"), "/x/dict");
    EXPECT_TRUE(CsharedFileMgr::IsUNCPath("//srv/share"));
    EXPECT_FALSE(CsharedFileMgr::IsUNCPath("/srv/share"));
    EXPECT_FALSE(CsharedFileMgr::IsUNCPath("//"));
    EXPECT_FALSE(CsharedFileMgr::IsUNCPath("///x"));
    EXPECT_EQ(CsharedFileMgr::GetExtArrayByType(kAdminJE), std::vector<std::string>{".jdc"});
    EXPECT_EQ(mgr_.RemoveExtFromPath("/a/d.jdc"), "/a/d");
    EXPECT_EQ(mgr_.RemoveExtFromPath("/a/t.tmdb"), "/a/t");
    std::string local;
    ASSERT_TRUE(mgr_.UNC2LocalPath("/" + Net() + ".udc", local));
    EXPECT_EQ(local, Net() + ".udc");
    EXPECT_FALSE(mgr_.UNC2LocalPath("//no-such-server/share", local));
    EXPECT_FALSE(mgr_.UNC2LocalPath(Net(), local));
    // A folder on a local disk has no network name.
    EXPECT_FALSE(mgr_.Local2UNCPath(Net(), local));
    EXPECT_EQ(CsharedFileMgr::GetInfoTitleByType(kAdminTM, 0), plat::Sjis("翻訳メモリ"));
    EXPECT_EQ(CsharedFileMgr::GetInfoTitleByType(kAdminJE, 1), plat::Sjis("辞書"));
}

// A folder of this computer is a share as it is, when a team shares it: one
// its group may write, the group not the user's own; the user's own folder,
// group-writable or not, is none.
TEST_F(SharedFolderAdminTest, AFolderATeamSharesHasANetworkName) {
    const std::string team = dir_.Folder() + "team";
    std::filesystem::create_directory(team);
    dir_.Write("team/dict.udc", "dict");
    std::filesystem::permissions(team, std::filesystem::perms(0775));
    std::string net;
    EXPECT_FALSE(mgr_.Local2UNCPath(team + "/dict.udc", net));
    // A scratch folder everyone writes, as /tmp, holds the user's own files.
    std::filesystem::permissions(team, std::filesystem::perms(01777));
    EXPECT_FALSE(mgr_.Local2UNCPath(team + "/dict.udc", net));
    EXPECT_FALSE(mgr_.Local2UNCPath("/tmp/dict.udc", net));
    std::filesystem::permissions(team, std::filesystem::perms(0777));
    EXPECT_TRUE(mgr_.Local2UNCPath(team + "/dict.udc", net));
    std::filesystem::permissions(team, std::filesystem::perms(0775));
    std::vector<gid_t> groups(static_cast<size_t>(std::max(getgroups(0, nullptr), 0)));
    getgroups(static_cast<int>(groups.size()), groups.data());
    groups.push_back(100);  // "users", for a root that belongs to no other group
    const auto other = std::find_if(groups.begin(), groups.end(), [&](gid_t gid) {
        return gid != getegid() && chown(team.c_str(), static_cast<uid_t>(-1), gid) == 0;
    });
    if (other == groups.end()) {
        GTEST_SKIP() << "no other group to give the folder to";
    }
    ASSERT_TRUE(mgr_.Local2UNCPath(team + "/dict.udc", net));
    EXPECT_EQ(net, "/" + team + "/dict.udc");
    ASSERT_TRUE(mgr_.Local2UNCPath(team, net));
    EXPECT_EQ(net, "/" + team);
}

}  // namespace
