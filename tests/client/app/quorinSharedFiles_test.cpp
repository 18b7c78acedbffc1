/*
 * Tests CquorinSharedFiles against a scripted shared file service and a host that records what it
 * is asked to do. A test sets the answers of both, calls a step such as StartSharedFileMgr,
 * CheckBootDownload or DownloadSharedFiles, and compares the recorded calls, arguments included.
 * The service logs into mgr_.calls and the host into host_.calls, so order is checked within a
 * list but not between the two. Tests that walk a table share one fixture and must clear the lists
 * before every row.
 */
#include "client/app/quorinSharedFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "components/msgdesk/msgDisplay.h"
#include "support/scriptedSharedFileMgr.h"

namespace {

using testsupport::ScopedSharedFileMgr;
using testsupport::ScriptedSharedFileMgr;

constexpr int kSharedTM = CsharedFileMgr::kTypeTransMem;

// Actions are logged in calls and messages go to their own list, so the order of a message
// relative to an action is not recorded. Plain queries such as IsTrmReady or GetSharedFilesEnv are
// not logged; an expected list therefore leaves them out.
class RecordingSharedFilesHost : public CquorinSharedFilesHost {
  public:
    std::vector<std::string> calls;
    std::vector<std::pair<unsigned, std::string>> messages;
    DdataSharedFilesEnv env;
    bool frameShown = true;
    bool answerYes = true;
    bool binding = true;
    bool ready = true;
    // What TMCloseAllDB returns. With 0 the memories count as closed; DownloadOutcomes uses -1,
    // after which the download has to go on without them.
    int closeResult = 0;
    // Runs on the caller's thread once the download is under way, before
    // the copy starts.
    std::function<void(CquorinDownloadProgress&)> duringCopy;
    // Written on the worker and read by the test after join(), which orders the two accesses, so
    // no lock is needed.
    std::thread::id copyThread;

    std::string GetUserPath() override { return "/u/"; }
    std::string GetNetSharePath() override { return "/u/netshare/"; }
    DdataSharedFilesEnv GetSharedFilesEnv() override { return env; }
    bool IsActiveChildFrameShown() override { return frameShown; }
    // The comma expression logs the question first and then yields the scripted answer;
    // TMCloseAllDB works the same way.
    bool AskBootDownload() override { return Call("Ask"), answerYes; }
    // Runs the copy on a real thread but waits for it, so the caller gets the copy's status as a
    // plain return value. Because duringCopy finishes before the thread is made, a test can stop
    // the download at a fixed point, without a race.
    int RunDownload(const std::function<int()>& copy, CquorinDownloadProgress& progress) override {
        Call("RunDownload");
        if (duringCopy) {
            duringCopy(progress);
        }
        int result = 0;
        std::thread worker([&] {
            copyThread = std::this_thread::get_id();
            result = copy();
        });
        // The worker writes the local result through a reference, so it has to be joined before
        // the function returns.
        worker.join();
        return result;
    }
    void ShowMessage(unsigned style, const std::string& text) override {
        messages.emplace_back(style, text);
    }
    void RegisterDownloadedDicts() override { Call("RegisterDownloadedDicts"); }
    void RefreshDictAll() override { Call("RefreshDictAll"); }
    void RefreshSharedDictNamesAndCheck() override { Call("RefreshNamesAndCheck"); }
    bool HasTrmBinding() override { return binding; }
    bool IsTrmReady() override { return ready; }
    void RegisterSharedDBs() override { Call("RegisterSharedDBs"); }
    int TMCloseAllDB() override { return Call("TMCloseAllDB"), closeResult; }
    void TMReopenAllDB() override { Call("TMReopenAllDB"); }
    void SyncSharedDBNames() override { Call("SyncSharedDBNames"); }

  private:
    void Call(const std::string& name) { calls.push_back(name); }
};

class QuorinSharedFilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Tests refer to a record by its share path: the modified and missing sets hold "/net/tm"
        // or "/net/dict", and an error text names a file as "TM (/net/tm)".
        mgr_.records = {{0, "/net/dict", "/u/dict", "Dict", {}},
                        {kSharedTM, "/net/tm", "/u/tm", "TM", {}}};
    }
    // Compares whole strings, so "DownloadAll(-1,changed,memories)" is not found when the download
    // was forced or left the memories out.
    bool Called(const std::vector<std::string>& calls, const std::string& call) const {
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }
    // The service's calls without the record look-ups.
    std::vector<std::string> ServiceCalls() const {
        std::vector<std::string> out;
        for (const std::string& call : mgr_.calls) {
            // rfind with position 0 can match only at the start, which makes this a prefix test
            // that ignores the arguments of the look-up.
            if (call.rfind("ExtractInfoByType", 0) != 0) {
                out.push_back(call);
            }
        }
        return out;
    }

    // The order of these members matters: active_ is built from mgr_ and steps_ from host_.
    // Members are constructed from top to bottom and destroyed in reverse, so each object outlives
    // the one that uses it.
    ScriptedSharedFileMgr mgr_;
    ScopedSharedFileMgr active_{mgr_};
    RecordingSharedFilesHost host_;
    CquorinSharedFiles steps_{host_};
};

// Without the service nothing is called, and a refused Initialize ends the start at once. Records
// that fail to load do not: the start still returns true. The log file is set before the records
// are loaded, and its name is the share folder plus the stamp, so "20261213_091500" gives
// "/u/netshare/TOLVANE_LOG_20261213_091500.txt".
TEST_F(QuorinSharedFilesTest, StartInitialisesTheServiceOnItsFolders) {
    struct Case {
        const char* name;
        bool available;
        bool initializes;
        int writeLog;
        bool loads;
        bool started;
        std::vector<std::string> calls;
    };
    const std::vector<Case> cases = {
        {"unavailable", false, true, 1, true, false, {}},
        {"refused", true, false, 1, true, false, {"Initialize(-1,)"}},
        {"with log",
         true,
         true,
         1,
         true,
         true,
         {"Initialize(-1,)", "SetDownloadRootPath(-1,/u/)", "SetEnvRootPath(-1,/u/netshare/)",
          "SetLogFile(-1,/u/netshare/TOLVANE_LOG_20261213_091500.txt)", "LoadFromDBIni(-1,)"}},
        {"records not read, no log",
         true,
         true,
         0,
         false,
         true,
         {"Initialize(-1,)", "SetDownloadRootPath(-1,/u/)", "SetEnvRootPath(-1,/u/netshare/)",
          "LoadFromDBIni(-1,)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mgr_.calls.clear();
        mgr_.sharingAvailable = c.available;
        mgr_.initializeResult = c.initializes;
        mgr_.loadResult = c.loads;
        host_.env.writeLog = c.writeLog;
        EXPECT_EQ(steps_.StartSharedFileMgr("20261213_091500"), c.started);
        EXPECT_EQ(mgr_.calls, c.calls);
    }
}

// The return value says whether the check is finished. It is false while no document is shown or
// the records are loading, so the caller has to try again; afterwards it is true whatever the
// settings or the user's answer. The downloaded dictionaries are registered as soon as both waits
// are over, even when download at start is off.
TEST_F(QuorinSharedFilesTest, BootCheckAsksOnceAndDownloadsOnlyWhatChanged) {
    struct Case {
        const char* name;
        bool frameShown;
        bool loading;
        int downloadOnBoot;
        int showMessage;
        bool answerYes;
        bool modified;
        bool done;
        bool asked;
        bool downloaded;
    };
    // In the last row answerYes is false and the download still runs: showMessageOnBoot is 0, so
    // the question is never put.
    const Case cases[] = {
        {"no document shown yet", false, false, 1, 1, true, true, false, false, false},
        {"records still loading", true, true, 1, 1, true, true, false, false, false},
        {"download at start off", true, false, 0, 1, true, true, true, false, false},
        {"nothing changed", true, false, 1, 1, true, false, true, false, false},
        {"user says no", true, false, 1, 1, false, true, true, true, false},
        {"user says yes", true, false, 1, 1, true, true, true, true, true},
        {"no question", true, false, 1, 0, false, true, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A finished check stays finished, as the second call below shows, so reusing one object
        // would make the later rows pass through without doing anything.
        CquorinSharedFiles steps(host_);
        host_.calls.clear();
        mgr_.calls.clear();
        host_.frameShown = c.frameShown;
        mgr_.loading = c.loading;
        host_.env.downloadOnBoot = c.downloadOnBoot;
        host_.env.showMessageOnBoot = c.showMessage;
        host_.answerYes = c.answerYes;
        mgr_.modified = c.modified ? std::set<std::string>{"/net/dict"} : std::set<std::string>{};
        EXPECT_EQ(steps.CheckBootDownload(), c.done);
        EXPECT_EQ(Called(host_.calls, "RegisterDownloadedDicts"), c.frameShown && !c.loading);
        EXPECT_EQ(Called(host_.calls, "Ask"), c.asked);
        EXPECT_EQ(Called(mgr_.calls, "DownloadAll(-1,changed,memories)"), c.downloaded);
        if (c.done) {
            // The timer may fire again while the question is open.
            host_.calls.clear();
            EXPECT_TRUE(steps.CheckBootDownload());
            EXPECT_TRUE(host_.calls.empty());
        }
    }
    // When sharing is not available there is nothing to wait for, so the check is done even though
    // no document is shown.
    mgr_.sharingAvailable = false;
    host_.frameShown = false;
    mgr_.loading = false;
    EXPECT_TRUE(CquorinSharedFiles(host_).CheckBootDownload());
}

TEST_F(QuorinSharedFilesTest, DownloadClosesAndReopensTheMemoriesAroundTheCopy) {
    mgr_.modified = {"/net/tm"};
    steps_.DownloadSharedFiles(false);
    EXPECT_EQ(ServiceCalls(),
              (std::vector<std::string>{
                  "BroadcastCloseAllUserDict(-1,)", "CheckModifiedWithInfoType(2,)",
                  "BroadcastCloseAllUserTMDB(-1,)", "DownloadAll(-1,changed,memories)"}));
    // The memories are closed before the copy and reopened last, after the shared names have been
    // brought up to date.
    EXPECT_EQ(host_.calls, (std::vector<std::string>{"RefreshDictAll", "TMCloseAllDB",
                                                     "RunDownload", "RefreshNamesAndCheck",
                                                     "SyncSharedDBNames", "TMReopenAllDB"}));
    // The first message carries the outcome, the others go to the status style, and the last one
    // has an empty text.
    ASSERT_EQ(host_.messages.size(), 3u);
    EXPECT_EQ(host_.messages[0].first, kMsgStyleNotice);
    EXPECT_EQ(host_.messages[1].first, kMsgStyleStatus);
    EXPECT_EQ(host_.messages[2], (std::pair<unsigned, std::string>{kMsgStyleStatus, ""}));
}

// The closed column is read from TMReopenAllDB, since only memories that were really closed may be
// reopened. A failed close also removes the memories from the download, while a binding that is
// not ready keeps them in it with nothing to close.
TEST_F(QuorinSharedFilesTest, DownloadOutcomes) {
    struct Case {
        const char* name;
        bool force;
        bool modifiedTm;
        bool ready;
        int closeResult;
        int status;
        const char* download;
        bool closed;
        unsigned firstStyle;
    };
    // Force counts as a change: the second row has no modified memory and still closes them, while
    // the first row, unforced, leaves them open.
    const Case cases[] = {
        {"memories unchanged stay open", false, false, true, 0, 0,
         "DownloadAll(-1,changed,memories)", false, kMsgStyleNotice},
        {"forced closes them", true, false, true, 0, 0, "DownloadAll(-1,force,memories)", true,
         kMsgStyleNotice},
        {"binding not started", true, true, false, 0, 0, "DownloadAll(-1,force,memories)", false,
         kMsgStyleNotice},
        {"memories could not close", false, true, true, -1, 0,
         "DownloadAll(-1,changed,no memories)", false, kMsgStyleCaution},
        {"a copy failed", true, true, true, 0, -7900, "DownloadAll(-1,force,memories)", true,
         kMsgStyleError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mgr_.calls.clear();
        host_.calls.clear();
        host_.messages.clear();
        mgr_.modified = c.modifiedTm ? std::set<std::string>{"/net/tm"} : std::set<std::string>{};
        host_.ready = c.ready;
        host_.closeResult = c.closeResult;
        mgr_.downloadAllStatus = c.status;
        // The scripted failures would carry over from one row to the next. Record 1 is the memory,
        // whose name the error text must contain.
        mgr_.downloadAllFailed.clear();
        if (c.status != 0) {
            mgr_.downloadAllFailed = {mgr_.records[1]};
        }
        steps_.DownloadSharedFiles(c.force);
        EXPECT_TRUE(Called(mgr_.calls, c.download));
        EXPECT_EQ(Called(host_.calls, "TMReopenAllDB"), c.closed);
        // The names are synchronised in every row, including those where the close or the copy
        // failed.
        EXPECT_TRUE(Called(host_.calls, "SyncSharedDBNames"));
        ASSERT_FALSE(host_.messages.empty());
        EXPECT_EQ(host_.messages[0].first, c.firstStyle);
        if (c.status != 0) {
            EXPECT_NE(host_.messages[0].second.find("TM (/net/tm)"), std::string::npos);
        }
    }

    // Without a binding nothing of the memories is touched.
    host_.calls.clear();
    host_.binding = false;
    steps_.DownloadSharedFiles(true);
    EXPECT_EQ(host_.calls,
              (std::vector<std::string>{"RefreshDictAll", "RunDownload", "RefreshNamesAndCheck"}));
}

// The copy runs on a worker; meanwhile the records are the copy's: the
// reload timer and a second download leave them alone, and the user's stop
// reaches the copy.
TEST_F(QuorinSharedFilesTest, TheCopyRunsOnAWorkerThatTheUserCanStop) {
    mgr_.needReload = true;
    // This runs inside the first DownloadSharedFiles, on the same thread, so the calls below are
    // nested in it. If the second download were not turned away, RunDownload would call this
    // function again.
    host_.duringCopy = [this](CquorinDownloadProgress& progress) {
        EXPECT_TRUE(steps_.IsDownloading());
        steps_.ReloadIfChanged();
        steps_.DownloadSharedFiles(true);
        progress.Stop();
    };
    steps_.DownloadSharedFiles(true);
    EXPECT_FALSE(steps_.IsDownloading());
    EXPECT_NE(host_.copyThread, std::this_thread::get_id());
    // needReload is true, so the missing query shows that the timer step returned before it even
    // asked the service.
    EXPECT_FALSE(Called(mgr_.calls, "IsNeedReloadDB(-1,)"));
    EXPECT_EQ(std::count(host_.calls.begin(), host_.calls.end(), "RunDownload"), 1);
    ASSERT_FALSE(host_.messages.empty());
    EXPECT_EQ(host_.messages[0].first, kMsgStyleError);
    // A position of 0 means that the message begins with the service's own text for a cancelled
    // copy.
    EXPECT_EQ(
        host_.messages[0].second.find(mgr_.GetErrorMessage(CsharedFileMgr::kStatusCancelled, 0)),
        0u);
    EXPECT_NE(host_.messages[0].second.find("Dict (/net/dict)"), std::string::npos)
        << "the files not copied are named";

    // Once it has ended the timer reloads again.
    host_.duringCopy = nullptr;
    steps_.ReloadIfChanged();
    EXPECT_TRUE(Called(mgr_.calls, "IsNeedReloadDB(-1,)"));
}

// A share that cannot be reached leaves the documents' dictionaries as they
// are: they go on with the copies.
TEST_F(QuorinSharedFilesTest, RefreshOnlyRegistersWhenASharedFileIsGone) {
    // Both records are missing, yet both kinds are registered. RefreshDictAll, which a download
    // does call, has to be absent.
    mgr_.missing = {"/net/tm", "/net/dict"};
    steps_.RefreshSharedFiles();
    EXPECT_EQ(host_.calls,
              (std::vector<std::string>{"RegisterDownloadedDicts", "RegisterSharedDBs"}));
}

TEST_F(QuorinSharedFilesTest, TimerReloadSaveAndEnd) {
    steps_.ReloadIfChanged();
    mgr_.needReload = true;
    // The records first read are waited for by no timer.
    mgr_.loading = true;
    steps_.ReloadIfChanged();
    mgr_.loading = false;
    steps_.ReloadIfChanged();
    // Three timer steps leave three entries: the first only asks, the one during loading does
    // nothing, and the last asks and then reloads.
    EXPECT_EQ(mgr_.calls, (std::vector<std::string>{"IsNeedReloadDB(-1,)", "IsNeedReloadDB(-1,)",
                                                    "ReloadFromDBIni(-1,)"}));

    // Records of a service that never started are not written.
    mgr_.calls.clear();
    steps_.SaveOnDestroy();
    EXPECT_TRUE(mgr_.calls.empty());
    // The start is what allows SaveOnDestroy to write. A failed save is then told in a single
    // error message.
    ASSERT_TRUE(steps_.StartSharedFileMgr("x"));
    mgr_.saveResult = false;
    steps_.SaveOnDestroy();
    EXPECT_TRUE(Called(mgr_.calls, "SaveToDBIni(-1,)"));
    ASSERT_EQ(host_.messages.size(), 1u);
    EXPECT_EQ(host_.messages[0].first, kMsgStyleError);

    steps_.Terminate();
    EXPECT_FALSE(mgr_.IsInitialized());
    mgr_.calls.clear();
    mgr_.sharingAvailable = false;
    steps_.Terminate();
    EXPECT_TRUE(mgr_.calls.empty());
}

// The first two cases have the layout of __DATE__ and __TIME__, where a day below 10 is padded
// with a space: "Dec  3 2026" becomes 20261203. Text in another layout is kept, with slashes and
// colons turned into underscores.
TEST(QuorinSharedLogStampTest, BuildTimeBecomesAFileNamePart) {
    EXPECT_EQ(CquorinSharedFiles::SharedLogStamp("Dec  3 2026", "09:05:07"), "20261203_090507");
    EXPECT_EQ(CquorinSharedFiles::SharedLogStamp("Jan 21 2027", "23:59:00"), "20270121_235900");
    EXPECT_EQ(CquorinSharedFiles::SharedLogStamp("3/12/2026", "9:05"), "3_12_2026_9_05");
}

}  // namespace
