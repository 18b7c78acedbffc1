#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "components/sharevault/sharedFolderLock.h"
#include "components/sharevault/sharedFolderMgr.h"
#include "platform/heldFolder.h"
#include "support/tempDir.h"

namespace {

using testsupport::TempDir;

constexpr int kSyncDict = CsharedFileMgr::kTypeDictEJ;
constexpr int kSyncTM = CsharedFileMgr::kTypeTransMem;

// A network folder with a dictionary and a memory, downloaded once into the
// download folder; the records live in the environment folder.
class SharedFolderSyncTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* folder : {"net", "dl", "env"}) {
            std::filesystem::create_directories(dir_.Path() / folder);
        }
        // A folder the team shares: everyone may write it.
        std::filesystem::permissions(dir_.Path() / "net", std::filesystem::perms(0777));
        dir_.Write("net/dict.udc", "dict 1");
        dir_.Write("net/tm.tmdb", "tm 1");
        Start(mgr_);
        ASSERT_TRUE(mgr_.AddInfo({kSyncDict, Net("dict"), Dl("dict"), "Team dict", {}}));
        ASSERT_TRUE(mgr_.AddInfo({kSyncTM, Net("tm"), Dl("tm"), "Team TM", {}}));
        std::vector<DsharedFileInfo> failed;
        ASSERT_EQ(mgr_.DownloadAll({true, true, {}}, &failed), 0);
        ASSERT_FALSE(mgr_.CheckModifiedAll());
    }
    void Start(CsharedFolderMgr& mgr) {
        ASSERT_TRUE(mgr.Initialize());
        mgr.SetDownloadRootPath(dir_.Folder() + "dl/");
        mgr.SetEnvRootPath(dir_.Folder() + "env/");
        mgr.SetLogFile(dir_.File("env/log.txt"));
        ASSERT_TRUE(mgr.LoadFromDBIni());
    }
    std::string Net(const char* name) const { return dir_.File(std::string("net/") + name); }
    std::string Dl(const char* name) const { return dir_.File(std::string("dl/shared/") + name); }
    // A change another client makes, seen as a different file time.
    void ChangeOnNetwork(const char* file, const char* bytes) {
        const std::filesystem::path path = dir_.Path() / "net" / file;
        const auto before = std::filesystem::last_write_time(path);
        dir_.Write(std::string("net/") + file, bytes);
        std::filesystem::last_write_time(path, before + std::chrono::seconds(2));
    }

    TempDir dir_;
    CsharedFolderMgr mgr_{dir_.Folder() + "unused/", true, nullptr};
};

TEST_F(SharedFolderSyncTest, DownloadAllCopiesWhatChangedElsewhere) {
    struct Case {
        const char* name;
        CsharedFileMgr::DownloadAllOptions options;
        const char* dictCopy;
        const char* tmCopy;
        bool stillModified;
    };
    const Case cases[] = {
        {"changed only", {false, true, {}}, "dict 1", "tm 2", false},
        {"memories left alone", {false, false, {}}, "dict 1", "tm 1", true},
        {"forced", {true, true, {}}, "dict 1", "tm 2", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dir_.Write("dl/shared/tm.tmdb", "tm 1");
        ChangeOnNetwork("tm.tmdb", "tm 2");
        EXPECT_TRUE(mgr_.CheckModifiedAll());
        EXPECT_TRUE(mgr_.CheckModifiedWithInfoType(kSyncTM));
        EXPECT_FALSE(mgr_.CheckModifiedWithInfoType(kSyncDict));
        std::vector<DsharedFileInfo> failed;
        EXPECT_EQ(mgr_.DownloadAll(c.options, &failed), 0);
        EXPECT_TRUE(failed.empty());
        EXPECT_EQ(dir_.Read("dl/shared/dict.udc"), c.dictCopy);
        EXPECT_EQ(dir_.Read("dl/shared/tm.tmdb"), c.tmCopy);
        EXPECT_EQ(mgr_.CheckModifiedAll(), c.stillModified);
    }
}

// Whether a network file is copied is judged on the file the copy reads: a
// member who puts the file fetched already back in place of a newer one, as
// the download reaches it, has the user's changed copy left as it is.
TEST_F(SharedFolderSyncTest, TheFileCopiedIsTheOneJudgedNewer) {
    namespace fs = std::filesystem;
    const fs::path net = dir_.Path() / "net/tm.tmdb";
    fs::copy_file(net, dir_.Path() / "net/tm.keep");
    fs::last_write_time(dir_.Path() / "net/tm.keep", fs::last_write_time(net));
    ChangeOnNetwork("tm.tmdb", "tm 2");
    dir_.Write("dl/shared/tm.tmdb", "tm changed here");
    CsharedFileMgr::DownloadAllOptions options;
    options.progress = [&](size_t, size_t) {
        fs::rename(dir_.Path() / "net/tm.keep", net);
        return true;
    };
    std::vector<DsharedFileInfo> failed;
    EXPECT_EQ(mgr_.DownloadAll(options, &failed), 0);
    EXPECT_TRUE(failed.empty());
    EXPECT_EQ(dir_.Read("dl/shared/tm.tmdb"), "tm changed here");
    EXPECT_FALSE(mgr_.CheckModifiedAll());
}

TEST_F(SharedFolderSyncTest, FailedCopiesAreReportedAndTheOthersStillDone) {
    ChangeOnNetwork("tm.tmdb", "tm 2");
    std::filesystem::remove(dir_.Path() / "net/dict.udc");
    // A network file that is gone is no change to fetch, but a failure when
    // every file is asked for.
    EXPECT_TRUE(mgr_.CheckModifiedWithInfoType(kSyncTM));
    EXPECT_FALSE(mgr_.CheckModifiedWithInfoType(kSyncDict));

    std::vector<DsharedFileInfo> failed;
    EXPECT_EQ(mgr_.DownloadAll({true, true, {}}, &failed), CsharedFolderMgr::kStatusNetFileGone);
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0].m_strTitle, "Team dict");
    EXPECT_EQ(dir_.Read("dl/shared/dict.udc"), "dict 1");
    EXPECT_EQ(dir_.Read("dl/shared/tm.tmdb"), "tm 2");
    EXPECT_NE(dir_.Read("env/log.txt").find(Net("dict")), std::string::npos);
}

TEST_F(SharedFolderSyncTest, CopyThatCannotBeWrittenKeepsTheOldCopyAndStaysModified) {
    // The download folder is replaced by a file: nothing can be written there.
    std::filesystem::rename(dir_.Path() / "dl", dir_.Path() / "dl.old");
    dir_.Write("dl", "not a folder");
    ChangeOnNetwork("tm.tmdb", "tm 2");
    std::vector<DsharedFileInfo> failed;
    EXPECT_EQ(mgr_.DownloadAll({false, true, {}}, &failed), CsharedFolderMgr::kStatusIo);
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0].m_nType, kSyncTM);
    EXPECT_TRUE(mgr_.CheckModifiedAll());
    EXPECT_EQ(dir_.Read("dl.old/shared/tm.tmdb"), "tm 1");
}

TEST_F(SharedFolderSyncTest, StoppedDownloadCopiesNothingMore) {
    ChangeOnNetwork("dict.udc", "dict 2");
    ChangeOnNetwork("tm.tmdb", "tm 2");
    std::vector<size_t> asked;
    CsharedFileMgr::DownloadAllOptions options;
    options.progress = [&](size_t done, size_t total) {
        asked.push_back(done);
        EXPECT_EQ(total, 2u);
        return done < 1;
    };
    std::vector<DsharedFileInfo> failed;
    EXPECT_EQ(mgr_.DownloadAll(options, &failed), CsharedFileMgr::kStatusCancelled);
    EXPECT_EQ(asked, (std::vector<size_t>{0, 1}));
    EXPECT_EQ(failed.size(), 1u);
    EXPECT_EQ(dir_.Read("dl/shared/dict.udc"), "dict 2");
    EXPECT_EQ(dir_.Read("dl/shared/tm.tmdb"), "tm 1");
    EXPECT_FALSE(mgr_.GetErrorMessage(CsharedFileMgr::kStatusCancelled, 0).empty());
}

TEST_F(SharedFolderSyncTest, AnotherProgramsChangeOfTheRecordsIsReloadedNotOverwritten) {
    EXPECT_FALSE(mgr_.IsNeedReloadDB());
    CsharedFolderMgr other(dir_.Folder() + "unused/", true, nullptr);
    Start(other);
    dir_.Write("net/more.udc", "more");
    ASSERT_TRUE(other.AddInfo({kSyncDict, Net("more"), Dl("more"), "More", {}}));
    const std::string written = dir_.Read("env/shared.ini");

    EXPECT_TRUE(mgr_.IsNeedReloadDB());
    // Saving what did not change here takes the other program's records in
    // and keeps them.
    EXPECT_TRUE(mgr_.SaveToDBIni());
    EXPECT_EQ(dir_.Read("env/shared.ini"), written);
    EXPECT_FALSE(mgr_.IsNeedReloadDB());
    EXPECT_EQ(mgr_.ExtractInfoByType(kSyncDict).size(), 2u);

    // The records file removed elsewhere is a change too.
    std::filesystem::remove(dir_.Path() / "env/shared.ini");
    EXPECT_TRUE(mgr_.IsNeedReloadDB());
}

// Descriptors of the process open at the folder.
int OpenDescriptorsAt(const std::filesystem::path& folder) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code ec;
        count += std::filesystem::read_symlink(entry.path(), ec) == folder ? 1 : 0;
    }
    return count;
}

// While a save waits for the records' lock, a member swaps the environment
// folder's name for a folder holding the records as they were when this
// program read them: the save still sees the other program's save in the
// folder it writes, and takes it in.
TEST_F(SharedFolderSyncTest, AFolderSwappedInDuringASaveHidesNoOtherSave) {
    namespace fs = std::filesystem;
    const fs::path env = dir_.Path() / "env";
    fs::create_directory(dir_.Path() / "decoy");
    fs::copy_file(env / "shared.ini", dir_.Path() / "decoy/shared.ini");
    fs::last_write_time(dir_.Path() / "decoy/shared.ini", fs::last_write_time(env / "shared.ini"));
    CsharedFolderMgr other(dir_.Folder() + "unused/", true, nullptr);
    Start(other);
    dir_.Write("net/more.udc", "more");
    ASSERT_TRUE(other.AddInfo({kSyncDict, Net("more"), Dl("more"), "Theirs", {}}));

    plat::HeldFolder held;
    ASSERT_EQ(held.Open(dir_.Folder() + "env/"), 0);
    auto lock = CsharedFolderLock::TakeIn(held, "shared.ini.lock");
    ASSERT_NE(lock, nullptr);
    const int before = OpenDescriptorsAt(env);
    dir_.Write("net/mine.udc", "mine");
    bool added = false;
    std::thread save([&] {
        added = mgr_.AddInfo({kSyncDict, Net("mine"), Dl("mine"), "Mine", {}});
    });
    // The save holds the folder and waits for the lock.
    while (OpenDescriptorsAt(env) == before) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    fs::rename(env, dir_.Path() / "env.real");
    fs::rename(dir_.Path() / "decoy", env);
    lock.reset();
    save.join();
    fs::rename(env, dir_.Path() / "decoy");
    fs::rename(dir_.Path() / "env.real", env);
    EXPECT_TRUE(added);
    EXPECT_EQ(mgr_.ExtractInfoByType(kSyncDict).size(), 3u);
    CsharedFolderMgr reader(dir_.Folder() + "unused/", true, nullptr);
    Start(reader);
    EXPECT_EQ(reader.ExtractInfoByType(kSyncDict).size(), 3u);
}

TEST_F(SharedFolderSyncTest, DamagedOrUnreadableRecordsLoseNothing) {
    // Partly damaged: the good record is used, the file set aside whole.
    const std::string damaged =
        "[File001]\nType=9\nNetPath=x\n[File002]\nType=2\nNetPath=" + Net("tm") +
        "\nDownloadPath=" + Dl("tm") + "\nTitle=T\n";
    dir_.Write("env/shared.ini", damaged);
    EXPECT_TRUE(mgr_.IsNeedReloadDB());
    EXPECT_FALSE(mgr_.ReloadFromDBIni());
    EXPECT_EQ(dir_.Read("env/shared.ini.damaged"), damaged);
    EXPECT_EQ(mgr_.ExtractInfoByType(kSyncDict).size(), 1u) << "a failed reload keeps the records";

    // At a start its good records take its place at once.
    dir_.Write("env/shared.ini", damaged);
    CsharedFolderMgr next(dir_.Folder() + "unused/", true, nullptr);
    ASSERT_TRUE(next.Initialize());
    next.SetEnvRootPath(dir_.Folder() + "env/");
    EXPECT_FALSE(next.LoadFromDBIni());
    ASSERT_EQ(next.ExtractInfoByType(kSyncTM).size(), 1u);
    EXPECT_TRUE(next.ExtractInfoByType(kSyncDict).empty());
    EXPECT_EQ(dir_.Read("env/shared.ini.damaged"), damaged);
    CsharedFolderMgr repaired(dir_.Folder() + "unused/", true, nullptr);
    repaired.SetEnvRootPath(dir_.Folder() + "env/");
    EXPECT_TRUE(repaired.LoadFromDBIni());
    EXPECT_EQ(repaired.ExtractInfoByType(kSyncTM).size(), 1u);

    // Garbage without any record is damaged too.
    dir_.Write("env/shared.ini", std::string("\x01\x02garbage", 9));
    EXPECT_FALSE(repaired.ReloadFromDBIni());
    EXPECT_EQ(repaired.ExtractInfoByType(kSyncTM).size(), 1u);

    // Unreadable (a folder in its place): nothing replaces it unless a
    // record changes.
    std::filesystem::remove(dir_.Path() / "env/shared.ini");
    std::filesystem::create_directory(dir_.Path() / "env/shared.ini");
    CsharedFolderMgr blocked(dir_.Folder() + "unused/", true, nullptr);
    blocked.SetEnvRootPath(dir_.Folder() + "env/");
    EXPECT_FALSE(blocked.LoadFromDBIni());
    EXPECT_TRUE(blocked.SaveToDBIni());
    EXPECT_TRUE(std::filesystem::is_directory(dir_.Path() / "env/shared.ini"));
}

TEST_F(SharedFolderSyncTest, MissingFoldersAndTheEndOfTheService) {
    // A missing network folder: every record is gone, none is a change.
    std::filesystem::remove_all(dir_.Path() / "net");
    EXPECT_FALSE(mgr_.CheckModifiedAll());
    std::vector<DsharedFileInfo> failed;
    EXPECT_EQ(mgr_.DownloadAll({false, true, {}}, &failed), 0);
    EXPECT_TRUE(failed.empty());

    // A missing environment folder is made by the first save.
    CsharedFolderMgr fresh(dir_.Folder() + "dl/", true, nullptr);
    ASSERT_TRUE(fresh.Initialize());
    fresh.SetEnvRootPath(dir_.Folder() + "new/env/");
    EXPECT_TRUE(fresh.LoadFromDBIni());
    EXPECT_TRUE(fresh.AddInfo({kSyncTM, Net("tm"), Dl("tm"), "TM", {}}));
    EXPECT_TRUE(std::filesystem::exists(dir_.Path() / "new/env/shared.ini"));
    EXPECT_FALSE(fresh.AddInfo({kSyncTM, Net("x"), Dl("x"), "two\nlines", {}}));

    mgr_.Terminate();
    EXPECT_FALSE(mgr_.IsInitialized());
    EXPECT_FALSE(mgr_.SaveToDBIni());
    EXPECT_EQ(dir_.Read("env/shared.ini").find("Team TM") != std::string::npos, true);
    // Records made before the records file was read never replace it.
    CsharedFolderMgr early(dir_.Folder() + "dl/", true, nullptr);
    early.SetEnvRootPath(dir_.Folder() + "env/");
    EXPECT_FALSE(early.AddInfo({kSyncTM, Net("y"), Dl("y"), "Early", {}}));
    EXPECT_TRUE(early.ExtractInfoByType(kSyncTM).empty());
    EXPECT_NE(dir_.Read("env/shared.ini").find("Team TM"), std::string::npos);

    CsharedFolderMgr unavailable(dir_.Folder() + "unused/", false, nullptr);
    EXPECT_FALSE(unavailable.Initialize());
    EXPECT_FALSE(unavailable.IsInitialized());
}

}  // namespace
