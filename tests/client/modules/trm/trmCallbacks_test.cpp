// The library's callbacks against a recording shared-file service.
#include "client/modules/trm/trmCallbacks.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "client/modules/trm/trmAccessManage.h"
#include "components/msgdesk/msgDisplay.h"
#include "fakeTrmHost.h"
#include "platform/codePage.h"
#include "platform/iniFile.h"
#include "support/scriptedSharedFileMgr.h"
#include "support/tempDir.h"

namespace {

using testsupport::ScopedSharedFileMgr;
using testsupport::ScriptedSharedFileMgr;

// The two sides of the one shared record that SetUp adds: the downloaded copy and the network
// file. Tests pass either to the callbacks and expect the record to be found.
const std::string kDownload = "/dl/tm/shared";
const std::string kNet = "/net/tm/shared";

// The callbacks are plain functions that take no manager, so the fixture has to load one and
// create its pane before any of them is called. They then work on the scripted service, whose call
// log shows which steps they took and in what order.
class TrmCallbacks : public ::testing::Test {
  protected:
    void SetUp() override {
        mgr_.records.push_back({CsharedFileMgr::kTypeTransMem, kNet, kDownload, "Shared TM", {}});
        ASSERT_EQ(manage_.Load("Company", "/s/t.ini", "/c/", "/u/",
                               std::string(FAKE_PELLUM_DIR) + "/fakePellum_full.so"),
                  0);
        ASSERT_EQ(manage_.Create(nullptr, nullptr, "tmem"), 0);
        // Drops what loading and creating logged, so that a test sees only the calls of its own
        // callbacks.
        mgr_.calls.clear();
    }
    // The callbacks keep state from one call to the next, outside any object, which would
    // otherwise carry over into the next test.
    void TearDown() override { trm_callbacks::Reset(); }

    // The element calls, in order.
    std::vector<std::string> ElementCalls() const {
        std::vector<std::string> out;
        for (const std::string& call : mgr_.calls) {
            // Searching backwards from position 0 makes this a prefix test. The 8 cut off below is
            // the length of "Element.".
            if (call.rfind("Element.", 0) == 0) {
                out.push_back(call.substr(8));
            }
        }
        return out;
    }
    size_t Count(const std::string& call) const {
        return static_cast<size_t>(std::count(mgr_.calls.begin(), mgr_.calls.end(), call));
    }

    // The order of these members matters: the service comes before the scope that makes it active,
    // and the host before the manager that refers to it. Destruction runs the other way round, so
    // the manager goes first, while everything it may still call exists.
    ScriptedSharedFileMgr mgr_;
    ScopedSharedFileMgr active_{mgr_};
    FakeTrmHost host_;
    CtrmAccessManage manage_{host_};
};

TEST_F(TrmCallbacks, PreAndPostRegistrationHoldAndReleaseOnEveryPath) {
    using Script = testsupport::ScriptedSharedFileElement::Script;
    // An answer of 1 lets the library go on and 0 stops it. A default Script is an element where
    // everything succeeds, so each row names only what departs from that.
    struct Case {
        const char* name;
        Script script;
        bool accessFree;
        int pre;
        int post;
    } cases[] = {
        {"plain", {}, true, 1, 1},
        {"no administrators", {.writePermission = CsharedFileMgr::kPermissionNoAdmin}, true, 1, 1},
        {"no right", {.writePermission = -7966}, true, 0, 1},
        {"newer network file", {.changedWithDB = true}, true, 1, 1},
        {"another client holds it", {.changedWithDB = true}, false, 0, 1},
        {"no hold", {.exclusive = false}, true, 0, 1},
        {"unchanged copy", {.changedDLFile = false}, true, 1, 1},
        {"upload fails", {.upSyncStatus = -3}, true, 1, 0},
    };
    for (const Case& c : cases) {
        mgr_.calls.clear();
        mgr_.element = c.script;
        mgr_.accessFree = c.accessFree;
        // PostRegDB takes no path: it finishes whatever the last PreRegDB began. It is called here
        // even after a refusal, and with nothing held it has to answer 1.
        EXPECT_EQ(trm_callbacks::PreRegDB(kDownload.c_str()), c.pre) << c.name;
        EXPECT_EQ(trm_callbacks::PostRegDB(), c.post) << c.name;
        std::vector<std::string> calls = ElementCalls();
        auto held = std::count(calls.begin(), calls.end(), "SharedExclusiveForNetFile(1)");
        auto released = std::count(calls.begin(), calls.end(), "SharedExclusiveForNetFile(0)");
        // Every hold taken is released; a refused hold needs none.
        EXPECT_EQ(c.script.exclusive ? held : 0, released) << c.name;
        // A newer network file makes the callback wait for access exactly once, whether or not the
        // access is then granted. Only the granted wait lets the registration go ahead.
        if (c.script.changedWithDB) {
            EXPECT_EQ(Count("WaitForAccess(2,/net/tm/shared,1,6000)"), 1u) << c.name;
        }
        // A failed upload hands its status to the rescue step and is logged. The hold is still
        // released, or other clients would stay locked out.
        if (c.script.upSyncStatus != 0) {
            EXPECT_EQ(std::count(calls.begin(), calls.end(), "RescueUpSync(-3)"), 1) << c.name;
            EXPECT_FALSE(mgr_.errorLog.empty());
        }
    }
}

TEST_F(TrmCallbacks, MissingNetworkFileAsksWhetherToDropTheSharing) {
    // Registration is refused whichever answer is given; the answer decides only the record's
    // fate. Yes ends in RemoveFromDB, No keeps the record and ends in ClearModTime.
    for (int answer : {kMsgAnswerYes, kMsgAnswerNo}) {
        mgr_.calls.clear();
        mgr_.element = {.netFileExists = false};
        host_.display.ScriptAnswers({answer});
        EXPECT_EQ(trm_callbacks::PreRegDB(kDownload.c_str()), 0);
        std::vector<std::string> calls = ElementCalls();
        EXPECT_EQ(calls.back(), answer == kMsgAnswerYes ? "RemoveFromDB" : "ClearModTime");
        // The question comes before any hold is tried, so the PostRegDB below has nothing to
        // release and answers 1.
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "SharedExclusiveForNetFile(1)"), 0);
        std::string question = host_.display.Messages().back().text;
        EXPECT_NE(question.find("Shared TM"), std::string::npos);
        EXPECT_NE(question.find(kNet), std::string::npos);
        EXPECT_EQ(trm_callbacks::PostRegDB(), 1);
    }
}

TEST_F(TrmCallbacks, PreRegistrationOfAnUnsharedMemoryGoesAhead) {
    // No record matches this path, so both callbacks agree at once without touching an element.
    EXPECT_EQ(trm_callbacks::PreRegDB("/local/tm"), 1);
    EXPECT_EQ(trm_callbacks::PostRegDB(), 1);
    EXPECT_TRUE(ElementCalls().empty());
}

TEST_F(TrmCallbacks, WritePermissionAnswers) {
    // The callback's answer and the writable flag are separate. With kPermissionNoAdmin the query
    // succeeds but reports "not writable", silently, although PreRegDB lets the same status
    // through. With -7966 the query itself fails and the user is told.
    struct Case {
        int status;
        int answer;
        int writable;
        size_t messages;
    } cases[] = {{0, 1, 1, 0}, {CsharedFileMgr::kPermissionNoAdmin, 1, 0, 0}, {-7966, 0, 0, 1}};
    for (const Case& c : cases) {
        mgr_.writePermission[kNet] = c.status;
        host_.display.Clear();
        // Starts at -1 so that a 0 afterwards proves the callback wrote the flag, on the failing
        // path too.
        int writable = -1;
        EXPECT_EQ(trm_callbacks::CheckWritePermission(kDownload.c_str(), 0, 1, &writable),
                  c.answer);
        EXPECT_EQ(writable, c.writable);
        EXPECT_EQ(host_.display.Messages().size(), c.messages);
    }
    mgr_.sharingAvailable = false;
    int writable = -1;
    EXPECT_EQ(trm_callbacks::CheckWritePermission(kNet.c_str(), 1, 1, &writable), 0);
}

TEST_F(TrmCallbacks, SlimmingKeepsListedAndChangedCopies) {
    mgr_.records.push_back({CsharedFileMgr::kTypeTransMem, "/net/other", "/dl/other", "Other", {}});
    mgr_.records.push_back({CsharedFileMgr::kTypeTransMem, "/net/gone", "/dl/gone", "Gone", {}});
    // An empty list deletes nothing.
    EXPECT_EQ(trm_callbacks::SlimSharedDB(0, nullptr), 1);
    EXPECT_EQ(mgr_.records.size(), 3u);
    // "/NET/TM/SHARED" keeps the first whatever its case; "other" has changes
    // not yet uploaded; "gone" goes.
    mgr_.element = {.changedDLFile = false};
    const char* keep[] = {"/NET/TM/SHARED"};
    std::vector<std::string> before = mgr_.calls;
    EXPECT_EQ(trm_callbacks::SlimSharedDB(1, keep), 1);
    // One script serves every element, so with changedDLFile false neither unlisted record has a
    // reason to stay, and 3 records become 1.
    EXPECT_EQ(mgr_.records.size(), 1u);
    EXPECT_EQ(mgr_.records[0].m_strNetPath, kNet);
    EXPECT_EQ(Count("DeleteFiles(2,/dl/gone)"), 1u);
    mgr_.records.push_back({CsharedFileMgr::kTypeTransMem, "/net/other", "/dl/other", "Other", {}});
    // The same record and the same list, but now the local copy counts as changed. Deleting it
    // would lose that work, so both records remain.
    mgr_.element = {.changedDLFile = true};
    EXPECT_EQ(trm_callbacks::SlimSharedDB(1, keep), 1);
    EXPECT_EQ(mgr_.records.size(), 2u);
}

TEST_F(TrmCallbacks, SyncsAndOpenLocks) {
    EXPECT_EQ(trm_callbacks::UpSync(kNet.c_str()), 1);
    // The modification time is updated last, after the upload has succeeded; a failed one ends in
    // the rescue step instead.
    EXPECT_EQ(ElementCalls().back(), "UpdateModTime");
    mgr_.element = {.upSyncStatus = -4};
    EXPECT_EQ(trm_callbacks::UpSync(kNet.c_str()), 0);
    EXPECT_EQ(ElementCalls().back(), "RescueUpSync(-4)");
    // Another client's use stops the download, and the message names the memory by title and
    // network path.
    mgr_.accessFree = false;
    EXPECT_EQ(trm_callbacks::DownSync(kNet.c_str()), 0);
    EXPECT_EQ(mgr_.calls.back(),
              "ShowErrorMessageForAnotherClientUsing(2,Shared TM,/net/tm/shared)");
    mgr_.lockStatus = -9;
    EXPECT_EQ(trm_callbacks::BeginOpenLock(kNet.c_str()), 0);
    EXPECT_EQ(host_.display.Messages().back().text,
              plat::Sjis("共有翻訳メモリの書き込みをブロックする際にエラーが発生しました。"));
    mgr_.lockStatus = 0;
    // Access is still marked as taken here, yet the lock succeeds: its outcome follows the lock
    // status alone. EndOpenLock takes no path and ends the lock begun here.
    EXPECT_EQ(trm_callbacks::BeginOpenLock(kNet.c_str()), 1);
    EXPECT_EQ(trm_callbacks::EndOpenLock(), 1);
}

TEST_F(TrmCallbacks, PathsAndEditorTexts) {
    char out[64];
    EXPECT_EQ(trm_callbacks::GetNetPath(kDownload.c_str(), out, sizeof out), 1);
    EXPECT_STREQ(out, kNet.c_str());
    EXPECT_EQ(trm_callbacks::GetDownloadPath("/net/none", out, sizeof out), 0);
    // Texts are cut to the buffer and always ended.
    char small[4];
    // Four bytes hold three characters and the terminator, so the sentence is cut to "The" and the
    // call still counts as a success.
    EXPECT_EQ(trm_callbacks::GetEditorText(small, sizeof small, 0), 1);
    EXPECT_STREQ(small, "The");
    int start = -1;
    int end = -1;
    // Without a pane the call fails, but it still clears the text and sets both positions to 0, so
    // the library never works with leftovers. The keyword below does not depend on a pane.
    host_.hasPane = false;
    EXPECT_EQ(trm_callbacks::GetCurTextAndSel(out, sizeof out, &start, &end), 0);
    EXPECT_STREQ(out, "");
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 0);
    EXPECT_EQ(trm_callbacks::GetKeywordText(out, sizeof out), 1);
    EXPECT_STREQ(out, "memory");
}

TEST_F(TrmCallbacks, OperationDialogResultReachesTheLibrary) {
    host_.operationResult.m_nOperation = 2;
    host_.operationResult.m_texts[4] = "/to/here";
    // The dialog's outcome is stored on the manager's side, and the library fetches it with a
    // second call, in which 0 means success, unlike the 1 of the other callbacks.
    EXPECT_EQ(trm_callbacks::OperationDlg("Shared TM", "/a", "/b", 0), 1);
    int operation = 0, value = 0, value2 = 0;
    // No sizes are passed with these five buffers, so each must have the full kOperationTextSize
    // the callback relies on.
    char t[5][pellum400::kOperationTextSize];
    EXPECT_EQ(trm_callbacks::GetLastOperationResult(&operation, &value, t[0], t[1], t[2], t[3],
                                                    t[4], &value2),
              0);
    EXPECT_EQ(operation, 2);
    EXPECT_STREQ(t[4], "/to/here");
}

TEST_F(TrmCallbacks, RegistersSharedDatabasesAndSyncsTheirNames) {
    testsupport::TempDir dir;
    dir.Write("t.ini",
              "[TRANSMEM]\nDBFILE01=/net/a\nDBNAME01=A\nDBATTR01=16\n"
              "DBFILE02=/dl/tm/SHARED\nDBNAME02=Old\nDBATTR02=16\n"
              "DBFILE05=/dl/tm/shared\nDBNAME05=Old too\nDBATTR05=0\n");
    FakeTrmHost host;
    host.userTMPath = "/u/tm/";
    CtrmAccessManage manage(host);
    ASSERT_EQ(manage.Load("Company", dir.File("t.ini"), "/c/", "/u/",
                          std::string(FAKE_PELLUM_DIR) + "/fakePellum_full.so"),
              0);
    // The fixture's record and these three files make 4. The user folder's file is listed second
    // but recorded last, since the profile's slots are gone through first. Running the
    // registration again adds nothing.
    mgr_.iniFiles = {{2, "/net/a"}, {2, "/u/tm/user"}, {2, "/dl/tm/SHARED"}};
    manage.RegisterSharedDBs();
    ASSERT_EQ(mgr_.records.size(), 4u);
    EXPECT_EQ(mgr_.records[1].m_strTitle, "A");
    EXPECT_EQ(mgr_.records[2].m_strDownloadPath, "/dl/tm/SHARED");
    EXPECT_EQ(mgr_.records[3].m_strNetPath, "/u/tm/user");
    EXPECT_EQ(mgr_.records[3].m_strTitle, "Stored name");
    manage.RegisterSharedDBs();
    EXPECT_EQ(mgr_.records.size(), 4u);

    // Leaves only the fixture's record, so just the slots that point to its downloaded copy can be
    // renamed.
    mgr_.records.resize(1);
    manage.SyncSharedDBNames();
    plat::IniFile profile(dir.File("t.ini"));
    // Slots 02 and 05 both match the downloaded path without regard to case, and both are renamed
    // whatever their attribute. Slot 01 belongs to no remaining record and keeps "A". The names
    // are read back from the file, which shows that they were saved.
    EXPECT_EQ(profile.GetString("TRANSMEM", "DBNAME02"), "Renamed");
    EXPECT_EQ(profile.GetString("TRANSMEM", "DBNAME05"), "Renamed");
    EXPECT_EQ(profile.GetString("TRANSMEM", "DBNAME01"), "A");
}

}  // namespace
