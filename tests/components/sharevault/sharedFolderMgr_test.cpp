/*
 * Exercises the shared folder manager on real files in a temporary directory, where "net" stands
 * for the team's share and "dl" for the user's download folder. The tests register a record,
 * download its file, then change either side and ask the manager or an element object what
 * differs. Records pass between manager objects only through the records file under the download
 * folder, so a second manager has to load before it sees them. Concurrent programs are played in
 * two ways: a forked process that saves to the same records file, and a seam callback that runs in
 * the middle of a load or a fetch.
 */
#include "components/sharevault/sharedFolderMgr.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>

#include "support/heldFolderSeam.h"
#include "support/tempDir.h"

namespace {

using testsupport::TempDir;

constexpr int kTM = CsharedFileMgr::kTypeTransMem;

class SharedFolderMgrTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directories(dir_.Path() / "net");
        std::filesystem::create_directories(dir_.Path() / "dl");
        dir_.Write("net/tm.tmdb", "version 1");
        dir_.Write("net/tm.ini", "[Admin]\nCount=0\n");
        // A folder the team shares: everyone may write it.
        std::filesystem::permissions(dir_.Path() / "net", std::filesystem::perms(0777));
    }
    // Paths handed to the manager carry no extension: for this type "net/tm" stands for
    // net/tm.tmdb, with net/tm.ini beside it.
    std::string Net() const { return dir_.File("net/tm"); }
    std::string Dl() const { return dir_.File("dl/shared/tm"); }

    TempDir dir_;
    // Declared after dir_ because its initializer calls dir_.File(). Members are destroyed in
    // reverse order, so the manager also goes before the directory it works in.
    CsharedFolderMgr mgr_{dir_.File("dl") + "/", true, nullptr};
};

TEST_F(SharedFolderMgrTest, DownloadsAndKeepsItsRecordsAcrossRuns) {
    ASSERT_TRUE(mgr_.AddInfo({kTM, Net(), Net(), "Team TM", {}}));
    // The same type and network path a second time is refused, even under another title; the title
    // read back below is still the first one.
    EXPECT_FALSE(mgr_.AddInfo({kTM, Net(), Net(), "Again", {}}));
    std::string local;
    // The record was added with the network path as its download path. Download picks the place
    // under "dl/shared", returns it in local and stores it in the record, which is what the next
    // manager reads back.
    ASSERT_EQ(mgr_.Download(kTM, Net(), local, 1), 0);
    EXPECT_EQ(local, Dl());
    EXPECT_EQ(dir_.Read("dl/shared/tm.tmdb"), "version 1");
    EXPECT_FALSE(mgr_.CheckModifiedWithNetPath(kTM, Net()));

    CsharedFolderMgr next(dir_.File("dl") + "/", true, nullptr);
    ASSERT_TRUE(next.LoadFromDBIni());
    std::vector<DsharedFileInfo> records = next.ExtractInfoByType(kTM);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].m_strDownloadPath, Dl());
    EXPECT_EQ(records[0].m_strTitle, "Team TM");
    EXPECT_TRUE(next.IsRegisteredFromDownloadPath(kTM, Dl()));
    EXPECT_TRUE(next.RemoveInfoFromDownloadPath(kTM, Dl()));
    EXPECT_TRUE(next.ExtractInfoByType(kTM).empty());
    EXPECT_EQ(next.CreateElmObjFromDownloadPath(kTM, Dl()), nullptr);
}

TEST_F(SharedFolderMgrTest, ElementChangesTheNetworkFileUnderAHold) {
    ASSERT_TRUE(mgr_.AddInfo({kTM, Net(), Net(), "Team TM", {}}));
    std::string local;
    ASSERT_EQ(mgr_.Download(kTM, Net(), local, 1), 0);
    auto element = mgr_.CreateElmObjFromDownloadPath(kTM, Dl());
    ASSERT_NE(element, nullptr);
    EXPECT_TRUE(element->IsExistNetFile());
    EXPECT_EQ(element->CheckWritePermission(), CsharedFileMgr::kPermissionNoAdmin);
    EXPECT_FALSE(element->IsChangedModTimeWithDB());

    int status = 0;
    // The first argument takes the hold with 1 and gives it up with 0, as further down.
    ASSERT_TRUE(element->SharedExclusiveForNetFile(1, &status));
    // A second client finds the file in use.
    auto other = mgr_.CreateElmObjFromDownloadPath(kTM, Dl());
    EXPECT_FALSE(other->SharedExclusiveForNetFile(1, &status));
    EXPECT_EQ(status, CsharedFolderMgr::kStatusInUse);
    // The hold counts against the manager that made the element as well: until it is released,
    // write access is denied and the wait ends without success.
    EXPECT_FALSE(mgr_.CanOpen(kTM, Net(), CsharedFileMgr::kAccessWrite, 1));
    EXPECT_FALSE(mgr_.WaitForAccess(kTM, Net(), 1, 60));

    // Has to come before the write below, since IsChangedModTimeForDLFile compares the copy with
    // the time recorded here.
    ASSERT_TRUE(element->RecordModTimeForDLFile());
    dir_.Write("dl/shared/tm.tmdb", "version 2");
    EXPECT_TRUE(element->IsChangedModTimeForDLFile(&status));
    ASSERT_EQ(element->UpSync(), 0);
    EXPECT_EQ(dir_.Read("net/tm.tmdb"), "version 2");
    // A failed upload is put back.
    EXPECT_EQ(element->RescueUpSync(-1), 0);
    EXPECT_EQ(dir_.Read("net/tm.tmdb"), "version 1");
    ASSERT_TRUE(element->SharedExclusiveForNetFile(0, &status));
    EXPECT_TRUE(mgr_.WaitForAccess(kTM, Net(), 1, 60));
    EXPECT_TRUE(mgr_.CanOpen(kTM, Net(), CsharedFileMgr::kAccessWrite, 1));

    // Another client's change reaches the copy.
    dir_.Write("net/tm.tmdb", "version 3");
    // Dropping the kept time makes the record differ from the network file for certain; otherwise
    // the checks would depend on the last write getting a different file time.
    ASSERT_TRUE(element->ClearModTime());
    EXPECT_TRUE(element->IsChangedModTimeWithDB());
    EXPECT_TRUE(mgr_.CheckModifiedWithNetPath(kTM, Net()));
    ASSERT_EQ(element->DownSync(0), 0);
    EXPECT_EQ(dir_.Read("dl/shared/tm.tmdb"), "version 3");
    EXPECT_FALSE(element->IsChangedModTimeWithDB());
}

// Runs change in a second process with its own service on the same
// records file, as another program on the share does; true when it succeeded.
bool InOtherProgram(const std::string& folder,
                    const std::function<bool(CsharedFolderMgr&)>& change) {
    // The child starts with a copy of this process's memory, so the change callback and what it
    // captures by reference work there unaltered. What it changes in memory is lost to the parent;
    // only files and the exit code come back.
    const pid_t child = fork();
    if (child == 0) {
        CsharedFolderMgr other(folder, true, nullptr);
        // _exit skips destructors and exit handlers, so the child does not tear down the fixture
        // and test objects it inherited.
        _exit(other.LoadFromDBIni() && change(other) ? 0 : 1);
    }
    int status = 0;
    // A failed fork (-1), a child ended by a signal and a non-zero exit code all give false.
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

TEST_F(SharedFolderMgrTest, TwoProgramsOnOneRecordsFileKeepEachOthersRecords) {
    const std::string folder = dir_.File("dl") + "/";
    ASSERT_TRUE(mgr_.LoadFromDBIni());
    ASSERT_TRUE(mgr_.AddInfo({kTM, Net(), Dl(), "Mine", {}}));
    ASSERT_TRUE(InOtherProgram(folder, [&](CsharedFolderMgr& other) {
        return other.AddInfo({kTM, dir_.File("net/b"), dir_.File("dl/shared/b"), "Theirs", {}});
    }));
    // Added here after the other program's addition, without reloading.
    ASSERT_TRUE(mgr_.AddInfo({kTM, dir_.File("net/c"), dir_.File("dl/shared/c"), "Mine too", {}}));
    CsharedFolderMgr reader(folder, true, nullptr);
    ASSERT_TRUE(reader.LoadFromDBIni());
    EXPECT_EQ(reader.ExtractInfoByType(kTM).size(), 3u);

    // The other program removes a record this one added, this one changes
    // another record: both changes stay.
    ASSERT_TRUE(InOtherProgram(folder, [&](CsharedFolderMgr& other) {
        return other.RemoveInfoFromDownloadPath(kTM, dir_.File("dl/shared/c"));
    }));
    // Makes this manager save while its own list may still hold "c". Writing that list out as it
    // stands would bring the removed record back, so the count below is 3 added - 1 removed = 2.
    ASSERT_TRUE(mgr_.UpdateModTimeWithNetPath(kTM, Net()));
    ASSERT_TRUE(reader.ReloadFromDBIni());
    const std::vector<DsharedFileInfo> records = reader.ExtractInfoByType(kTM);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].m_strTitle, "Mine");
    // m_reserved[0] holds the network file's time in seconds, so a non-zero value shows that this
    // program's change was saved as well.
    EXPECT_NE(records[0].m_reserved[0], 0);
    EXPECT_EQ(records[1].m_strTitle, "Theirs");
}

// Another program's save that lands after this one read the records, and
// before it would have looked at the file again, is taken in at this one's
// next save: the time kept is that of the file read.
TEST_F(SharedFolderMgrTest, ASaveLandingJustAfterTheReadIsMergedAtTheNext) {
    const std::string folder = dir_.File("dl") + "/";
    ASSERT_TRUE(mgr_.AddInfo({kTM, Net(), Dl(), "Mine", {}}));
    CsharedFolderMgr late(folder, true, nullptr);
    bool saved = false;
    plat::HeldFolderSeam::Set([&, done = false]() mutable {
        if (!done) {
            // Set before the fork, so the child inherits it as true. The child loads the records
            // too, and with the flag still false its own load could run this callback and fork
            // again.
            done = true;
            saved = InOtherProgram(folder, [&](CsharedFolderMgr& other) {
                return other.AddInfo(
                    {kTM, dir_.File("net/b"), dir_.File("dl/shared/b"), "Theirs", {}});
            });
        }
    });
    const bool loaded = late.LoadFromDBIni();
    // Cleared before the assertions: a failing ASSERT returns at once and would leave a callback
    // set that refers to locals already gone.
    plat::HeldFolderSeam::Set(nullptr);
    ASSERT_TRUE(loaded);
    ASSERT_TRUE(saved);
    ASSERT_TRUE(late.AddInfo({kTM, dir_.File("net/c"), dir_.File("dl/shared/c"), "Late", {}}));
    CsharedFolderMgr reader(folder, true, nullptr);
    ASSERT_TRUE(reader.LoadFromDBIni());
    EXPECT_EQ(reader.ExtractInfoByType(kTM).size(), 3u);
}

// A member saves over the network file while it is copied: the copy holds
// the file it read, and the record keeps that file's time, so the member's
// file shows as newer and is fetched next, whichever way the copy was asked.
TEST_F(SharedFolderMgrTest, ASaveOverTheNetworkFileDuringAFetchShowsAsNewer) {
    ASSERT_TRUE(mgr_.AddInfo({kTM, Net(), Dl(), "Team TM", {}}));
    struct Fetch {
        const char* what;
        std::function<int()> run;
    };
    const Fetch fetches[] = {
        {"Download",
         [&] {
             std::string local;
             return mgr_.Download(kTM, Net(), local, 1);
         }},
        {"DownloadAll",
         [&] {
             CsharedFileMgr::DownloadAllOptions every;
             // Fetches the file whether or not the record counts it as changed, so the copy is
             // sure to run in this round.
             every.force = true;
             std::vector<DsharedFileInfo> failed;
             return mgr_.DownloadAll(every, &failed);
         }},
        {"DownSync", [&] { return mgr_.CreateElmObjFromDownloadPath(kTM, Dl())->DownSync(0); }},
    };
    for (const Fetch& fetch : fetches) {
        // Saved an hour ago, the member's file now.
        dir_.Write("net/tm.tmdb", "version 1");
        // Sets the two versions' times clearly apart. If version 1 is from 11:00 and version 2 is
        // saved at 12:00, a record keeping 11:00 shows a change, while one that took its time from
        // the name after the copy would keep 12:00 and hide it.
        std::filesystem::last_write_time(
            dir_.Path() / "net/tm.tmdb",
            std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
        plat::HeldFolderSeam::Set([&, done = false]() mutable {
            if (!done) {
                done = true;
                dir_.Write("net/saved.tmp", "version 2");
                // Renaming puts a new file under the name and leaves the opened one intact, so the
                // copy goes on reading "version 1". Writing in place would change the bytes under
                // the reader.
                std::filesystem::rename(dir_.Path() / "net/saved.tmp", dir_.Path() / "net/tm.tmdb");
            }
        });
        const int status = fetch.run();
        plat::HeldFolderSeam::Set(nullptr);
        ASSERT_EQ(status, 0) << fetch.what;
        EXPECT_EQ(dir_.Read("dl/shared/tm.tmdb"), "version 1") << fetch.what;
        EXPECT_TRUE(mgr_.CheckModifiedWithNetPath(kTM, Net())) << fetch.what;
    }
}

TEST_F(SharedFolderMgrTest, PermissionsAndMissingFiles) {
    EXPECT_EQ(mgr_.CheckWritePermission(kTM, Net()), CsharedFileMgr::kPermissionNoAdmin);
    dir_.Write("net/open.tmdb", "x");
    // No .ini lies beside this file, yet the answer is the same as for tm, whose .ini lists zero
    // administrators.
    EXPECT_EQ(mgr_.CheckWritePermission(kTM, dir_.File("net/open")),
              CsharedFileMgr::kPermissionNoAdmin);
    EXPECT_TRUE(mgr_.IsExistIniFile(kTM, Net()));
    EXPECT_FALSE(mgr_.IsExist(kTM, dir_.File("net/none")));
    std::string local;
    EXPECT_EQ(mgr_.Download(kTM, dir_.File("net/none"), local, 1),
              CsharedFolderMgr::kStatusNetFileGone);
    // A failed download leaves the caller's path untouched.
    EXPECT_TRUE(local.empty());
    EXPECT_EQ(mgr_.RemoveExtFromPath("/a/b.tmdb"), "/a/b");
    EXPECT_FALSE(mgr_.GetErrorMessage(CsharedFolderMgr::kNoRightTransMem, -1).empty());
    CsharedFolderMgr unavailable(dir_.File("dl") + "/", false, nullptr);
    EXPECT_FALSE(unavailable.IsSharingAvailable());
}

}  // namespace
