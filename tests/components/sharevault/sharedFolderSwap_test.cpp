// A team member who may rename entries in the share exchanges the team's
// folder with a folder of the user's own beside it (renameat2 with
// RENAME_EXCHANGE needs no right on either folder) between the moment the
// program judges the network file's folder and the moment it uses it. Each
// use must refuse or act on the folder it judged: the user's files there
// keep their bytes, and the download copy never takes them. A hold on the
// network file and the upload after it act on one folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/inotify.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "components/sharevault/adminInfoParser.h"
#include "components/sharevault/sharedFolderMgr.h"
#include "components/sharevault/sharedPathGuard.h"
#include "support/tempDir.h"

// The tests' own way in to the guard's seam.
struct SharedPathGuardSeam {
    static void Set(std::function<void()> work) {
        CsharedPathGuard::afterJudged_ = std::move(work);
    }
};

namespace {

namespace fs = std::filesystem;
using testsupport::TempDir;

constexpr int kSwapEJ = CsharedFileMgr::kTypeDictEJ;

class SharedFolderSwapTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(dir_.Path() / "user");
        fs::create_directories(dir_.Path() / "team/sub");
        fs::create_directories(dir_.Path() / "team/mine");
        fs::permissions(dir_.Path() / "team", fs::perms(0777));
        fs::permissions(dir_.Path() / "team/sub", fs::perms(0777));
        dir_.Write("team/sub/words.udc", "team words");
        // The user's own folder in the share, and the user's private files.
        fs::permissions(dir_.Path() / "team/mine", fs::perms(0700));
        dir_.Write("team/mine/words.udc", "private words");
        dir_.Write("team/mine/words.ini", "private notes");
        for (const char* file : {"team/mine/words.udc", "team/mine/words.ini"}) {
            fs::permissions(dir_.Path() / file, fs::perms(0600));
        }
        ASSERT_TRUE(mgr_.LoadFromDBIni());
        ASSERT_TRUE(mgr_.AddInfo({kSwapEJ, Net(), Copy(), "Team", {}}));
        ASSERT_EQ(mgr_.DownSyncWithNetPath(kSwapEJ, Net(), 0), 0);
    }
    void TearDown() override { SharedPathGuardSeam::Set(nullptr); }

    std::string Net() const { return dir_.File("team/sub/words"); }
    std::string Copy() const { return dir_.File("user/shared/words"); }
    // The team's folder and the user's trade names at the first judgement.
    void SwapAfterJudging() {
        SharedPathGuardSeam::Set([this, done = false]() mutable {
            if (!done) {
                done = true;
                swapped_ = Exchange();
            }
        });
    }
    bool Exchange() const {
        return renameat2(AT_FDCWD, dir_.File("team/sub").c_str(), AT_FDCWD,
                         dir_.File("team/mine").c_str(), RENAME_EXCHANGE) == 0;
    }

    TempDir dir_;
    CsharedFolderMgr mgr_{dir_.File("user") + "/", true, nullptr};
    bool swapped_ = false;
};

TEST_F(SharedFolderSwapTest, EachUseActsOnTheFolderItJudged) {
    auto element = mgr_.CreateElmObjFromDownloadPath(kSwapEJ, Copy());
    ASSERT_NE(element, nullptr);
    std::string own;
    ASSERT_TRUE(CadminInfoParser::GetOwnAdminInfoStr(&own));
    struct Case {
        const char* name;
        std::function<void()> before;
        std::function<void()> use;
        // The use trades the folders' names itself (Exchange) where it
        // says, instead of at the first judgement.
        bool swapsItself = false;
        // What the team's file holds after the use, when it publishes.
        const char* published = nullptr;
    };
    int status = 0;
    const Case cases[] = {
        {"download", [] {}, [&] { element->DownSync(0); }},
        {"upload", [&] { dir_.Write("user/shared/words.udc", "copy words"); },
         [&] { element->UpSync(); }},
        {"rescue",
         [&] {
             dir_.Write("user/shared/words.udc", "copy words");
             ASSERT_EQ(element->UpSync(), 0);
         },
         [&] { element->RescueUpSync(0); }},
        {"administrators", [] {}, [&] { mgr_.UpdateAdminInfo(kSwapEJ, Net(), {own}); }},
        // The hold is taken in the folder the work goes through: after the
        // trade, in none (the user's folder is no share), so no lock file
        // is made or removed there.
        {"hold", [] {},
         [&] {
             swapped_ = Exchange();
             EXPECT_FALSE(element->SharedExclusiveForNetFile(1, &status));
             element->SharedExclusiveForNetFile(0, &status);
         },
         true},
        // The upload goes where the hold is, whatever bears the name since.
        {"upload after the hold", [&] { dir_.Write("user/shared/words.udc", "held copy"); },
         [&] {
             ASSERT_TRUE(element->SharedExclusiveForNetFile(1, &status));
             swapped_ = Exchange();
             element->SharedExclusiveForNetFile(0, &status);
             EXPECT_EQ(element->UpSync(), 0);
         },
         true, "held copy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.before();
        // Whatever is made, changed or removed in the user's folder while
        // it bears the team folder's name (inotify follows the folder).
        const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        ASSERT_GE(watch, 0);
        ASSERT_GE(inotify_add_watch(watch, dir_.File("team/mine").c_str(),
                                    IN_CREATE | IN_MODIFY | IN_MOVED_TO | IN_DELETE),
                  0);
        if (!c.swapsItself) {
            SwapAfterJudging();
        }
        c.use();
        SharedPathGuardSeam::Set(nullptr);
        char event[4096];
        EXPECT_LE(read(watch, event, sizeof event), 0) << "a file was written in the user's folder";
        close(watch);
        ASSERT_TRUE(swapped_) << "the folders were not exchanged";
        ASSERT_TRUE(Exchange()) << "the folders were not put back";
        swapped_ = false;
        EXPECT_EQ(dir_.Read("team/mine/words.udc"), "private words") << "the user's file changed";
        EXPECT_EQ(dir_.Read("team/mine/words.ini"), "private notes") << "the user's file changed";
        EXPECT_EQ(fs::status(dir_.Path() / "team/mine/words.udc").permissions() & fs::perms::all,
                  fs::perms(0600));
        EXPECT_NE(dir_.Read("user/shared/words.udc"), "private words")
            << "the user's file was copied out";
        EXPECT_NE(dir_.Read("team/sub/words.udc"), "private words")
            << "the user's file was published";
        if (c.published != nullptr) {
            EXPECT_EQ(dir_.Read("team/sub/words.udc"), c.published)
                << "the upload did not reach the folder it holds";
        }
    }
}

// The record after an upload keeps the times of the files the upload wrote
// and read, not of what bears their names after it: with the team's
// folder exchanged for the user's meanwhile, the next sync neither takes the
// user's file for the team's nor fetches the upload back; a save of the copy
// after the upload read it is uploaded next.
TEST_F(SharedFolderSwapTest, AnUploadKeepsTheTimesOfTheFilesItWroteAndRead) {
    const auto at = [](int year) {
        return fs::file_time_type::clock::now() - std::chrono::hours(24 * 365 * (2026 - year));
    };
    fs::last_write_time(dir_.Path() / "team/mine/words.udc", at(2001));
    dir_.Write("user/shared/words.udc", "held copy");
    fs::last_write_time(dir_.Path() / "user/shared/words.udc", at(2010));
    auto element = mgr_.CreateElmObjFromDownloadPath(kSwapEJ, Copy());
    ASSERT_NE(element, nullptr);
    int status = 0;
    ASSERT_TRUE(element->SharedExclusiveForNetFile(1, &status));
    ASSERT_TRUE(element->UpdateModTime());
    ASSERT_TRUE(element->RecordModTimeForDLFile());
    dir_.Write("user/shared/words.udc", "changed copy");
    fs::last_write_time(dir_.Path() / "user/shared/words.udc", at(2011));
    ASSERT_TRUE(Exchange());
    ASSERT_TRUE(element->SharedExclusiveForNetFile(0, &status));
    ASSERT_EQ(element->UpSync(), 0);
    dir_.Write("user/shared/words.udc", "saved after the upload");
    fs::last_write_time(dir_.Path() / "user/shared/words.udc", at(2012));
    ASSERT_TRUE(element->UpdateModTime());
    ASSERT_TRUE(Exchange());
    EXPECT_EQ(dir_.Read("team/sub/words.udc"), "changed copy");
    EXPECT_FALSE(mgr_.CheckModifiedWithNetPath(kSwapEJ, Net())) << "the upload is fetched back";
    EXPECT_TRUE(element->IsChangedModTimeForDLFile(&status)) << "the later save is not uploaded";

    // Without an upload the time is taken in the folder judged: with the
    // folders exchanged, the user's file is no team file to take it from.
    ASSERT_TRUE(Exchange());
    ASSERT_TRUE(mgr_.UpdateModTimeWithNetPath(kSwapEJ, Net()));
    ASSERT_TRUE(Exchange());
    const DsharedFileInfo* record = mgr_.ElementInfoFromNetPath(kSwapEJ, Net());
    ASSERT_NE(record, nullptr);
    struct stat mine {};
    ASSERT_EQ(stat(dir_.File("team/mine/words.udc").c_str(), &mine), 0);
    EXPECT_NE(record->m_reserved[0], static_cast<int>(mine.st_mtim.tv_sec))
        << "the user's file's time was kept";
}

// Whether the network file, or a copy that is the network file itself,
// changed since its time was kept is judged in the folder the hold took, as
// the upload after it writes there: with the team's folder exchanged for the
// user's meanwhile, the user's file is never taken for the team's, and a
// member's change of the team's file is still seen.
TEST_F(SharedFolderSwapTest, ChangesAreJudgedInTheFolderTheHoldTook) {
    const auto at = [](int year) {
        return fs::file_time_type::clock::now() - std::chrono::hours(24 * 365 * (2026 - year));
    };
    fs::last_write_time(dir_.Path() / "team/mine/words.udc", at(2001));
    const std::string terms = dir_.File("team/sub/terms");
    dir_.Write("team/sub/terms.udc", "team terms");
    ASSERT_TRUE(mgr_.AddInfo({kSwapEJ, terms, terms, "Terms", {}}));
    for (const bool inPlace : {false, true}) {
        SCOPED_TRACE(inPlace ? "copy in place" : "copy of the user's");
        auto element = mgr_.CreateElmObjFromDownloadPath(kSwapEJ, inPlace ? terms : Copy());
        ASSERT_NE(element, nullptr);
        const std::string file = inPlace ? "terms.udc" : "words.udc";
        const auto changed = [&] {
            int status = 0;
            return inPlace ? element->IsChangedModTimeForDLFile(&status)
                           : element->IsChangedModTimeWithDB();
        };
        int status = 0;
        ASSERT_TRUE(element->SharedExclusiveForNetFile(1, &status));
        ASSERT_TRUE(element->UpdateModTime());
        ASSERT_TRUE(element->RecordModTimeForDLFile());
        ASSERT_TRUE(element->SharedExclusiveForNetFile(0, &status));
        ASSERT_TRUE(Exchange());
        EXPECT_FALSE(changed());
        // The team's folder bears the name team/mine now.
        dir_.Write("team/mine/" + file, "a member's change");
        fs::last_write_time(dir_.Path() / "team/mine" / file, at(2015));
        EXPECT_TRUE(changed());
        ASSERT_TRUE(Exchange());
    }
}

}  // namespace
