// What a team member's files on the share may cost the user: a download
// within the bounds of its kind and of the disk, a start that reads a large
// records file in time, and a records file of an odd kind that is never
// copied anywhere.
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "components/sharevault/sharedFolderMgr.h"
#include "support/ownMountNamespace.h"
#include "support/tempDir.h"

// The tests' own way in to the service's seam.
struct SharedFolderMgrSeam {
    static void Set(std::function<void()> work) { CsharedFolderMgr::beforeLoad_ = std::move(work); }
};

namespace {

namespace fs = std::filesystem;
using testsupport::TempDir;

constexpr int kBoundEJ = CsharedFileMgr::kTypeDictEJ;
constexpr int kBoundTM = CsharedFileMgr::kTypeTransMem;

// The user's own folder, and a folder the team shares.
class SharedFolderBoundsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(dir_.Path() / "user");
        fs::create_directories(dir_.Path() / "team");
        fs::permissions(dir_.Path() / "team", fs::perms(0777));
    }
    std::string Team(const std::string& name) const { return dir_.File("team/" + name); }
    std::string User(const std::string& name) const { return dir_.File("user/" + name); }
    // A sparse file of the size: it takes no room until it is copied.
    void Sparse(const std::string& name, uintmax_t bytes) const {
        dir_.Write(name, "");
        fs::resize_file(dir_.Path() / name, bytes);
    }

    // The records of count network files, each in a team folder of its own,
    // and a damaged record after them.
    std::string RecordsOfOneFolderEach(int count) const {
        std::string records;
        for (int n = 0; n < count; ++n) {
            const std::string name = "d" + std::to_string(n);
            fs::create_directories(dir_.Path() / "team" / name);
            fs::permissions(dir_.Path() / "team" / name, fs::perms(0777));
            records += "[File" + std::to_string(n) +
                       "]\nType=0\nNetPath=" + Team(name + "/" + name) +
                       "\nDownloadPath=" + User("shared/" + name) + "\n";
        }
        return records + "[Damaged]\nType=9\n";
    }

    TempDir dir_;
    CsharedFolderMgr mgr_{dir_.File("user") + "/", true, nullptr};
};

// Runs the work with the copies folder a small disk of its own (32 MiB), so
// that a download that is not refused fills nothing but that disk; true
// when the work met no failure, nullopt without a mount namespace.
std::optional<bool> WithSmallCopiesDisk(const fs::path& copies, const std::function<void()>& work) {
    fs::create_directories(copies);
    return testsupport::InOwnMountNamespace(
        [&] { return mount("tmpfs", copies.c_str(), "tmpfs", 0, "size=32m,mode=0700") == 0; },
        [&] {
            work();
            return !::testing::Test::HasFailure();
        });
}

// Refused before anything is written, with the status that says why; a
// download of all lists the files refused (its caller's message names them).
TEST_F(SharedFolderBoundsTest, ADownloadPastTheBoundOfItsKindIsRefused) {
    const std::optional<bool> passed = WithSmallCopiesDisk(dir_.Path() / "user/shared", [this] {
        struct Case {
            int type;
            const char* net;
            uintmax_t bytes;
        };
        const Case cases[] = {
            {kBoundEJ, "dict", CsharedFolderMgr::kMaxDictionaryCopyBytes + 1},
            {kBoundTM, "memory", CsharedFolderMgr::kMaxMemoryCopyBytes + 1},
            {kBoundTM, "huge", uintmax_t{1} << 40},
        };
        ASSERT_TRUE(mgr_.LoadFromDBIni());
        for (const Case& c : cases) {
            SCOPED_TRACE(c.net);
            Sparse("team/" + std::string(c.net) + (c.type == kBoundTM ? ".tmdb" : ".udc"), c.bytes);
            std::string copy;
            EXPECT_EQ(mgr_.Download(c.type, Team(c.net), copy, 1),
                      CsharedFolderMgr::kStatusTooLarge);
            EXPECT_TRUE(fs::is_empty(dir_.Path() / "user/shared")) << "a copy was begun";
            ASSERT_TRUE(mgr_.AddInfo(
                {c.type, Team(c.net), User("shared/" + std::string(c.net)), c.net, {}}));
        }
        std::vector<DsharedFileInfo> failed;
        EXPECT_EQ(mgr_.DownloadAll({true, true, nullptr}, &failed),
                  CsharedFolderMgr::kStatusTooLarge);
        EXPECT_EQ(failed.size(), std::size(cases));
        EXPECT_TRUE(fs::is_empty(dir_.Path() / "user/shared")) << "a copy was begun";
    });
    if (!passed) {
        GTEST_SKIP() << "no mount namespace of its own";
    }
    EXPECT_TRUE(*passed);
}

TEST_F(SharedFolderBoundsTest, ADownloadTheDiskHasNoRoomForIsRefused) {
    Sparse("team/dict.udc", 48u << 20);
    const std::optional<bool> passed = WithSmallCopiesDisk(dir_.Path() / "user/shared", [this] {
        std::string copy;
        EXPECT_EQ(mgr_.Download(kBoundEJ, Team("dict"), copy, 1), CsharedFolderMgr::kStatusNoRoom);
        EXPECT_TRUE(fs::is_empty(dir_.Path() / "user/shared")) << "a copy was begun";
    });
    if (!passed) {
        GTEST_SKIP() << "no mount namespace of its own";
    }
    EXPECT_TRUE(*passed);
}

// How many times the folders are opened while the work runs (each listing
// of the user's own folders opens each once).
int FolderOpensDuring(const std::vector<fs::path>& folders, const std::function<void()>& work) {
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (watch < 0) {
        return -1;
    }
    for (const fs::path& folder : folders) {
        inotify_add_watch(watch, folder.c_str(), IN_OPEN | IN_ONLYDIR);
    }
    work();
    int opens = 0;
    alignas(inotify_event) char buffer[65536];
    for (ssize_t n; (n = read(watch, buffer, sizeof buffer)) > 0;) {
        for (char* at = buffer; at < buffer + n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(at);
            // Past the queue's length the count is lost, and far too many.
            opens += (event->mask & IN_Q_OVERFLOW) != 0 ? 1 << 20 : event->len == 0;
            at += sizeof(inotify_event) + event->len;
        }
    }
    close(watch);
    return opens;
}

// Thousands of records naming hundreds of folders of the share, with a user
// folder of many folders: the user's folders are listed once for the whole
// records file, and once for a download of all, not once for every folder
// or record.
TEST_F(SharedFolderBoundsTest, ALargeRecordsFileListsTheUsersFoldersOnce) {
    constexpr int kOwnFolders = 60;
    constexpr int kTeamFolders = 300;
    constexpr int kRecords = 3000;
    std::vector<fs::path> own;
    for (int n = 0; n < kOwnFolders; ++n) {
        own.push_back(dir_.Path() / "user" / ("f" + std::to_string(n)));
        fs::create_directories(own.back());
    }
    for (int n = 0; n < kTeamFolders; ++n) {
        fs::create_directories(dir_.Path() / "team" / ("t" + std::to_string(n)));
        fs::permissions(dir_.Path() / "team" / ("t" + std::to_string(n)), fs::perms(0777));
    }
    std::string records;
    for (int n = 0; n < kRecords; ++n) {
        const std::string name = "d" + std::to_string(n);
        records += "[File" + std::to_string(n) + "]\nType=0\nNetPath=" +
                   Team("t" + std::to_string(n % kTeamFolders) + "/" + name) +
                   "\nDownloadPath=" + User("shared/" + name) + "\nTitle=" + name + "\n";
    }
    dir_.Write("user/shared.ini", records);
    bool loaded = false;
    EXPECT_EQ(FolderOpensDuring(own, [&] { loaded = mgr_.LoadFromDBIni(); }), kOwnFolders)
        << "the user's folders were listed again and again";
    EXPECT_TRUE(loaded);
    EXPECT_EQ(mgr_.GetAllInfo().size(), static_cast<size_t>(kRecords));
    // Each network folder is held and judged, each file found gone.
    std::vector<DsharedFileInfo> failed;
    EXPECT_EQ(FolderOpensDuring(own,
                                [&] {
                                    mgr_.DownloadAll({true, true, nullptr}, &failed);
                                }),
              kOwnFolders)
        << "the user's folders were listed for every record";
    EXPECT_EQ(failed.size(), static_cast<size_t>(kRecords));
}

// The program ends (SIGTERM) while a start reads a team's records: the load
// stops, takes no record, and the records file stays as it was, its damaged
// record not set aside and nothing written over it; a reload keeps the
// records there were.
TEST_F(SharedFolderBoundsTest, TheProgramsEndStopsALoadOfTheRecords) {
    const std::string records = RecordsOfOneFolderEach(200);
    dir_.Write("user/shared.ini", records);
    volatile std::sig_atomic_t ending = 1;
    mgr_.SetStop(&ending);
    EXPECT_FALSE(mgr_.LoadFromDBIni());
    EXPECT_TRUE(mgr_.GetAllInfo().empty());
    EXPECT_FALSE(mgr_.SaveToDBIni());
    EXPECT_EQ(dir_.Read("user/shared.ini"), records);
    EXPECT_FALSE(fs::exists(dir_.Path() / "user/shared.ini.damaged"));

    ending = 0;
    EXPECT_FALSE(mgr_.LoadFromDBIni());  // the damaged record
    EXPECT_EQ(mgr_.GetAllInfo().size(), 200u);
    dir_.Write("user/shared.ini", records.substr(0, records.find("[File100]")));
    ending = 1;
    EXPECT_FALSE(mgr_.ReloadFromDBIni());
    EXPECT_EQ(mgr_.GetAllInfo().size(), 200u);
}

// A team member puts in the records file's place something that is no
// records file of the share's: a hard link to a file of the user's (which
// fs.protected_hardlinks=0 allows for any file), a link, a fifo, a sparse
// file of a terabyte. Its bytes are never copied: the user's file keeps its
// bytes and no other file anywhere takes them.
TEST(SharedOddRecordsFileTest, ANonRecordsFileInItsPlaceIsNeverCopied) {
    struct Case {
        const char* name;
        std::function<void(const TempDir&)> plant;
    };
    const Case cases[] = {
        {"hard link",
         [](const TempDir& dir) {
             fs::create_hard_link(dir.Path() / "user/ej/user.udc", dir.Path() / "team/shared.ini");
         }},
        {"link",
         [](const TempDir& dir) {
             fs::create_symlink(dir.Path() / "user/ej/user.udc", dir.Path() / "team/shared.ini");
         }},
        {"fifo",
         [](const TempDir& dir) {
             ASSERT_EQ(mkfifo(dir.File("team/shared.ini").c_str(), 0666), 0);
         }},
        {"huge sparse file",
         [](const TempDir& dir) {
             dir.Write("team/shared.ini", "[File1]\nType=0\n");
             fs::resize_file(dir.Path() / "team/shared.ini", uintmax_t{1} << 40);
         }},
    };
    const std::string secret = "the user's own words\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        fs::create_directories(dir.Path() / "user/ej");
        fs::create_directories(dir.Path() / "team");
        fs::permissions(dir.Path() / "team", fs::perms(0777));
        dir.Write("user/ej/user.udc", secret);
        fs::permissions(dir.Path() / "user/ej/user.udc", fs::perms(0600));
        dir.Write("team/dict.udc", "team dictionary");
        fs::create_directory_symlink(dir.Path() / "team", dir.Path() / "user/netshare");
        c.plant(dir);
        const struct stat planted = [&] {
            struct stat info {};
            lstat(dir.File("team/shared.ini").c_str(), &info);
            return info;
        }();

        CsharedFolderMgr mgr(dir.File("user") + "/", true, nullptr);
        mgr.SetEnvRootPath(dir.File("user/netshare") + "/");
        EXPECT_FALSE(mgr.LoadFromDBIni());
        mgr.AddInfo({kBoundEJ, dir.File("team/dict"), dir.File("user/shared/dict"), "Team", {}});

        EXPECT_EQ(dir.Read("user/ej/user.udc"), secret);
        // Every file but the planted one (whatever its name now) is the
        // program's own, small, and without the user's words.
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dir.Path())) {
            struct stat info {};
            if (lstat(entry.path().c_str(), &info) != 0 || !S_ISREG(info.st_mode) ||
                (info.st_dev == planted.st_dev && info.st_ino == planted.st_ino) ||
                entry.path() == dir.Path() / "user/ej/user.udc") {
                continue;
            }
            EXPECT_LT(info.st_size, 65536) << entry.path() << " is a copy of the planted file";
            EXPECT_EQ(dir.Read(fs::relative(entry.path(), dir.Path())).find(secret),
                      std::string::npos)
                << entry.path() << " holds the user's words";
        }
    }
}

}  // namespace

namespace {

// The program's start hands the records' load to the service and goes on
// (the window shows and answers) while the load is held; a call that needs
// the records waits for them, so an edit made at once is neither lost nor
// overwritten by the load; the program's end stops a load under way and
// nothing is written over the records file.
TEST_F(SharedFolderBoundsTest, AStartGoesOnWhileTheRecordsLoadAndWhatNeedsThemWaits) {
    constexpr int kRecords = 300;
    const std::string records = RecordsOfOneFolderEach(kRecords);
    volatile std::sig_atomic_t ending = 0;
    mgr_.SetStop(&ending);
    for (const bool end : {false, true}) {
        SCOPED_TRACE(end ? "the program ends" : "an edit at once");
        dir_.Write("user/shared.ini", records);
        fs::remove(dir_.Path() / "user/shared.ini.damaged");
        std::atomic<bool> started{false};
        std::promise<void> release;
        std::shared_future<void> released = release.get_future().share();
        bool heldAfterTheStart = false;
        // Without a worker the start itself waits here, and the wait ends
        // unreleased.
        SharedFolderMgrSeam::Set([&] {
            heldAfterTheStart =
                released.wait_for(std::chrono::seconds(10)) == std::future_status::ready && started;
        });
        std::optional<bool> read;
        CsharedFileMgr& service = mgr_;
        service.StartLoadFromDBIni([&](bool answer) { read = answer; });
        started = true;
        EXPECT_TRUE(service.IsLoading());
        ending = end ? 1 : 0;
        release.set_value();
        const DsharedFileInfo added{0, Team("new/new"), User("shared/new"), "new", {}};
        fs::create_directories(dir_.Path() / "team/new");
        fs::permissions(dir_.Path() / "team/new", fs::perms(0777));
        if (end) {
            EXPECT_FALSE(mgr_.SaveToDBIni());
            EXPECT_EQ(read, false);
            EXPECT_TRUE(mgr_.GetAllInfo().empty());
            EXPECT_EQ(dir_.Read("user/shared.ini"), records);
        } else {
            EXPECT_TRUE(mgr_.AddInfo(added));
            EXPECT_EQ(read, false);  // the damaged record
            CsharedFolderMgr again(User(""), true, nullptr);
            EXPECT_TRUE(again.LoadFromDBIni());
            EXPECT_EQ(again.GetAllInfo().size(), static_cast<size_t>(kRecords) + 1);
            EXPECT_NE(again.ElementInfoFromNetPath(0, Team("new/new")), nullptr);
        }
        EXPECT_TRUE(heldAfterTheStart);
        EXPECT_FALSE(service.IsLoading());
        SharedFolderMgrSeam::Set(nullptr);
        ending = 0;
    }
}

}  // namespace
