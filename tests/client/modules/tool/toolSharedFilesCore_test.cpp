// The shared-files dialog's decisions over a scripted shared-file service:
// the rows of each tab, the files a load takes, the load's phases and
// report, and what closing the dialog saves and answers.
#include "client/modules/tool/share/toolSharedFilesCore.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/codePage.h"
#include "support/recordingSharedFilesHost.h"
#include "support/scriptedSharedFileMgr.h"

namespace {

using testsupport::RecordingSharedFilesHost;
using testsupport::ScriptedSharedFileMgr;

// The core's texts are compared as Shift-JIS, while the literals here are UTF-8.
std::string SharedText(const char* utf8) {
    return plat::Sjis(utf8);
}

// Runs the core between a scripted service, whose answers a test sets beforehand, and a host that
// records what it is asked to do. Both keep their own log, so a test can check the order within
// each log but not between the two.
class SharedFilesCoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Each record has a type, the share's path, the local copy's path and a title. The memory
        // has type 2 but stands first, so a result that starts with the dictionaries shows that
        // the core orders by type.
        mgr_.records = {
            {CsharedFileMgr::kTypeTransMem, "//srv/tm", "/dl/tm", "Team TM", {}},
            {CsharedFileMgr::kTypeDictEJ, "//srv/ej", "/dl/ej", "EJ dict", {}},
            {CsharedFileMgr::kTypeDictJE, "/mnt/je", "/dl/je", "JE dict", {}},
        };
    }
    // The calls of the service that a load makes, without the queries.
    std::vector<std::string> LoadCalls() const {
        std::vector<std::string> out;
        for (const std::string& call : mgr_.calls) {
            for (const char* kept : {"Broadcast", "WaitForAccess", "DownSync", "ShowError"}) {
                // With position 0, rfind matches only at the start of the call. No kept word
                // begins another, so a call is added at most once.
                if (call.rfind(kept, 0) == 0) {
                    out.push_back(call);
                }
            }
        }
        return out;
    }

    ScriptedSharedFileMgr mgr_;
    RecordingSharedFilesHost host_;
    // Declared last because it is built from mgr_ and host_, and members are constructed in the
    // order of their declaration.
    CtoolSharedFilesCore core_{mgr_, host_};
};

TEST_F(SharedFilesCoreTest, RowsShowKindStatusAndUpdateByTab) {
    mgr_.missing = {"//srv/tm"};
    // The second entry is a status, not a permission constant; the row of /mnt/je then gets the
    // read-only icon.
    mgr_.writePermission = {{"//srv/ej", CsharedFileMgr::kPermissionNoAdmin}, {"/mnt/je", -7966}};
    // A mounted folder is a share as its "//" form is.
    mgr_.modified = {"//srv/ej", "/mnt/je"};

    std::vector<DtoolSharedFileRow> rows = core_.Rows();
    ASSERT_EQ(rows.size(), 3u);
    // Types in order 0, 1, 2.
    EXPECT_EQ(rows[0].cells, (std::vector<std::string>{"EJ dict", SharedText("英日辞書"), "",
                                                       SharedText("○"), "//srv/ej"}));
    EXPECT_EQ(rows[1].cells[3], SharedText("○"));
    EXPECT_EQ(rows[2].info.m_strTitle, "Team TM");
    EXPECT_EQ(rows[0].icon, CtoolSharedFilesCore::kIconNoAdmin);
    EXPECT_EQ(rows[1].icon, CtoolSharedFilesCore::kIconReadOnly);
    EXPECT_EQ(rows[2].icon, CtoolSharedFilesCore::kIconMissing);
    EXPECT_EQ(core_.IconColumn(), 2);

    // Tab 0 lists all types, and tab n lists type n - 1. A type tab has no column for the kind, so
    // the icon's column moves from 2 to 1 and the mark for an update becomes words.
    core_.SetTab(1);
    rows = core_.Rows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].cells,
              (std::vector<std::string>{"EJ dict", "", SharedText("更新あり"), "//srv/ej"}));
    EXPECT_EQ(core_.ColumnTitles().size(), 4u);
    EXPECT_EQ(core_.IconColumn(), 1);
    core_.SetTab(3);
    // The memory is reachable again, is not among the modified files and has no scripted
    // permission, which gives "---" and the writable icon.
    mgr_.missing.clear();
    rows = core_.Rows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].cells[2], "---");
    EXPECT_EQ(rows[0].icon, CtoolSharedFilesCore::kIconWritable);
}

TEST_F(SharedFilesCoreTest, TargetsFollowTheChosenEntry) {
    auto titles = [&](const std::vector<bool>& selected) {
        std::vector<std::string> out;
        for (const DsharedFileInfo& info : core_.CollectTargets(selected)) {
            out.push_back(info.m_strTitle);
        }
        return out;
    };
    // Until a target is set, a load takes all files of the tab, and the empty selection does not
    // matter.
    EXPECT_EQ(titles({}), (std::vector<std::string>{"EJ dict", "JE dict", "Team TM"}));
    core_.SetTarget(CtoolSharedFilesCore::kTargetModified);
    // No file is marked as modified yet, so there is nothing to load.
    EXPECT_FALSE(core_.CanLoad({}));
    mgr_.modified = {"//srv/tm", "/mnt/je"};
    EXPECT_EQ(titles({}), (std::vector<std::string>{"JE dict", "Team TM"}));
    core_.SetTarget(CtoolSharedFilesCore::kTargetSelected);
    EXPECT_FALSE(core_.CanLoad({false, false, false}));
    // The flags follow the rows shown, not the service's records: the second row is "JE dict",
    // though the second record is "EJ dict". On tab 3 the single flag stands for the memory.
    EXPECT_EQ(titles({false, true, false}), std::vector<std::string>{"JE dict"});
    core_.SetTab(3);
    EXPECT_EQ(titles({true}), std::vector<std::string>{"Team TM"});
    mgr_.records.clear();
    core_.SetTarget(CtoolSharedFilesCore::kTargetAll);
    EXPECT_FALSE(core_.CanLoad({}));
}

TEST_F(SharedFilesCoreTest, LoadReleasesOnceDownloadsNetworkFilesAndReports) {
    ASSERT_TRUE(core_.LoadSharedFiles({}, [&] { host_.calls.push_back("refill"); }));
    // The load runs in two phases. First each type's users are told to close and its local copy is
    // waited for; only when all three are free does the second phase wait for each copy again and
    // download it.
    EXPECT_EQ(LoadCalls(), (std::vector<std::string>{
                               "BroadcastCloseAllUserDict(-1,)",
                               "WaitForAccess(0,/dl/ej,1,6000)",
                               "BroadcastCloseAllUserDict(-1,)",
                               "WaitForAccess(1,/dl/je,1,6000)",
                               "BroadcastCloseAllUserTMDB(-1,)",
                               "WaitForAccess(2,/dl/tm,1,6000)",
                               "WaitForAccess(0,/dl/ej,1,6000)",
                               "DownSyncWithNetPath(0,//srv/ej,0)",
                               "WaitForAccess(1,/dl/je,1,6000)",
                               "DownSyncWithNetPath(1,/mnt/je,0)",
                               "WaitForAccess(2,/dl/tm,1,6000)",
                               "DownSyncWithNetPath(2,//srv/tm,0)",
                           }));
    // The first two calls release the files in this program, the next two bring the names up to
    // date after the download, and the caller's refill comes last.
    EXPECT_EQ(host_.calls, (std::vector<std::string>{"RefreshDictAll", "TMCloseAllUserDB",
                                                     "RefreshSharedDictNames(-1)",
                                                     "SyncSharedDBNames", "refill"}));
    EXPECT_EQ(host_.reports,
              std::vector<std::string>{SharedText("共有ファイルの読み込みが完了しました。")});

    // A second load releases nothing again; closing answers both.
    host_.calls.clear();
    // Tab 2 holds only type 1, so just that type's names are refreshed and the memory names are
    // not synchronised.
    core_.SetTab(2);
    ASSERT_TRUE(core_.LoadSharedFiles({}, {}));
    EXPECT_EQ(host_.calls, std::vector<std::string>{"RefreshSharedDictNames(1)"});
    host_.calls.clear();
    core_.Close({});
    EXPECT_EQ(host_.calls, (std::vector<std::string>{"CheckDictAll", "TMReopenAllUserDB"}));
}

TEST_F(SharedFilesCoreTest, FileInUseWhileReleasingStopsTheWholeLoad) {
    mgr_.accessFree = false;
    EXPECT_FALSE(core_.LoadSharedFiles({}, {}));
    // The first wait fails, so the other two types are never asked to close and nothing is
    // downloaded. The service shows its own message, which is why the host gets no report.
    EXPECT_EQ(LoadCalls(), (std::vector<std::string>{
                               "BroadcastCloseAllUserDict(-1,)",
                               "WaitForAccess(0,/dl/ej,1,6000)",
                               "ShowErrorMessageForAnotherClientUsing(0,EJ dict,)",
                           }));
    EXPECT_TRUE(host_.reports.empty());
}

TEST_F(SharedFilesCoreTest, CopyInUseWhileDownloadingIsSkipped) {
    // Without the binding no memory is closed or waited for while releasing.
    host_.trm = false;
    core_.SetTab(3);
    mgr_.accessFree = false;
    // A busy copy in the download phase costs only that file: the load still returns true and
    // reports completion.
    ASSERT_TRUE(core_.LoadSharedFiles({}, {}));
    EXPECT_EQ(LoadCalls(), (std::vector<std::string>{
                               "WaitForAccess(2,/dl/tm,1,6000)",
                               "ShowErrorMessageForAnotherClientUsing(2,Team TM,)",
                           }));
    EXPECT_TRUE(host_.calls.empty());
    EXPECT_EQ(host_.reports,
              std::vector<std::string>{SharedText("共有ファイルの読み込みが完了しました。")});
    // A missing copy is fetched without waiting.
    mgr_.calls.clear();
    // This is the path of the local copy, not of the share. Access is still refused, so a wait
    // here would have kept the download from happening.
    mgr_.missing = {"/dl/tm"};
    ASSERT_TRUE(core_.LoadSharedFiles({}, {}));
    EXPECT_EQ(LoadCalls(), std::vector<std::string>{"DownSyncWithNetPath(2,//srv/tm,0)"});
}

TEST_F(SharedFilesCoreTest, FirstFailedDownloadEndsThePhaseAndIsReported) {
    // "Second" has the same type as "EJ dict" and is added after it, so a download of it would
    // show that the phase went on after the failure.
    mgr_.records.push_back({CsharedFileMgr::kTypeDictEJ, "//srv/ej2", "/dl/ej2", "Second", {}});
    mgr_.downloadStatus = {{"//srv/ej", -7900}};
    // A failed download still returns true; the failure is told through the report, which names
    // the status, the title and the share's path.
    ASSERT_TRUE(core_.LoadSharedFiles({}, {}));
    for (const std::string& call : mgr_.calls) {
        EXPECT_EQ(call.find("DownSyncWithNetPath(0,//srv/ej2"), std::string::npos);
    }
    EXPECT_EQ(host_.reports,
              std::vector<std::string>{
                  "error: " + SharedText("共有ファイルの読み込み中にエラーが発生しました。\n") +
                  "shared-file error (-7900)\nEJ dict (//srv/ej)"});
    host_.reports.clear();
    // A stopped download is no error: its report has neither the error mark nor a status or file
    // name.
    mgr_.downloadStatus = {{"//srv/ej", CsharedFileMgr::kStatusStopped}};
    ASSERT_TRUE(core_.LoadSharedFiles({}, {}));
    EXPECT_EQ(host_.reports,
              std::vector<std::string>{SharedText("共有ファイルの読み込みを中断しました。")});
}

TEST_F(SharedFilesCoreTest, SettingsComeBackAndBadOnesGiveDefaults) {
    // 9 is no valid target and 0 no valid width, so the target falls back to all files and the
    // first column to 90. The tab, the path column and the two stored edges are taken over.
    host_.stored = {{"ListViewType", 2}, {"DLType", 9},  {"LCW_Desc", 0},
                    {"LCW_Path", 300},   {"rcLeft", 10}, {"rcRight", 410}};
    const DtoolSharedFilesRect rect = core_.LoadSettings({20, 30, 220, 530});
    EXPECT_EQ(rect.left, 10);
    EXPECT_EQ(rect.right, 410);
    EXPECT_EQ(rect.top, 20);
    EXPECT_EQ(core_.Tab(), 2);
    EXPECT_EQ(core_.Target(), CtoolSharedFilesCore::kTargetAll);
    EXPECT_EQ(core_.ColumnWidths(), (std::vector<int>{90, 40, 40, 300}));

    // Closing from a type tab keeps the type column at its default.
    core_.StoreColumnWidths({100, 50, 45, 200});
    // The widths belong to the four columns of tab 2. The second one, 50, must not be saved as
    // LCW_InfoType, which stays at 60.
    core_.Close(rect);
    EXPECT_EQ(host_.saved["LCW_Desc"], 100);
    EXPECT_EQ(host_.saved["LCW_InfoType"], 60);
    EXPECT_EQ(host_.saved["LCW_Path"], 200);
    EXPECT_EQ(host_.saved["ListViewType"], 2);
    EXPECT_EQ(host_.saved["rcRight"], 410);
    // Without a load nothing was released, so closing has nothing to check or reopen.
    EXPECT_TRUE(host_.calls.empty());
}

}  // namespace
