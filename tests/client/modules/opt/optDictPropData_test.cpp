// What the dictionary property sheet shows: the general fields of a basic
// and of a user dictionary (a real file), the counts the sheet answers, the
// network file of a downloaded shared copy, and the sharing page's
// administrators and rights.
#include <gtest/gtest.h>

#include "client/modules/opt/dict/optDictPropData.h"
#include "client/modules/opt/optDictParam.h"
#include "client/modules/opt/optDictRequest.h"
#include "components/sharevault/sharedFolderMgr.h"
#include "platform/codePage.h"
#include "support/scriptedSharedFileMgr.h"
#include "support/tempDir.h"

namespace {

using plat::Sjis;

// Fills the property data from one entry, with a lambda in place of the engine, and compares the
// texts the sheet would show. Fill passes the entry and a direction to FillDictPropData; the
// lambda records each path asked for and answers with the scripted status and counts.
// OptDictShareTest adds a scripted sharing manager holding a record for the same entry. Its tests
// pass the filled data on to HasDictSharePage and ReadDictShareView, so the network file has to be
// resolved during filling.
class OptDictPropDataTest : public ::testing::Test {
  protected:
    OptDictPropDataTest() {
        entry.m_nKind = 3;
        entry.m_strName = "Terms";
        entry.m_strPath = dir.Folder() + "terms";
        entry.m_color = 0x030201;
        dir.Write("terms.udc", "12345");
    }
    CoptDictPropData Fill(int direction = 0) {
        CoptDictPropData data;
        // The counts are written only when the scripted answer is 0, so a failing request leaves
        // the result as the caller prepared it.
        FillDictPropData(
            entry, direction,
            [this](CoptDictRequest& request) {
                asked.push_back(request.entry->m_strPath);
                if (answer == 0) {
                    *request.result = counts;
                }
                return answer;
            },
            data);
        return data;
    }

    testsupport::TempDir dir;
    CoptDictParam entry;
    std::vector<std::string> asked;
    std::vector<std::int32_t> counts{120, 340};
    long answer = 0;
};

TEST_F(OptDictPropDataTest, UserDictionaryShowsItsFileAndCounts) {
    entry.m_nUsed = 1;
    const CoptDictPropData data = Fill();
    EXPECT_EQ(data.m_strName, "Terms");
    EXPECT_EQ(data.m_strKind, Sjis("ユーザー(読込)"));
    // The colour value holds red in its lowest byte, so 0x030201 is shown as 01, 02, 03.
    EXPECT_EQ(data.m_strColor, "(010203)");
    EXPECT_EQ(data.m_strUse, Sjis("使用中"));
    // The entry's path ends in "terms"; the extension comes from the direction, .udc for 0 and
    // .jdc for 1. The size of 5 bytes is that of the file written by the constructor.
    EXPECT_EQ(data.m_strFileName, "terms.udc");
    EXPECT_EQ(data.m_strLocation, dir.Folder());
    EXPECT_EQ(data.m_strSize, Sjis("5 バイト"));
    EXPECT_FALSE(data.m_strModified.empty());
    EXPECT_TRUE(data.m_bUserDict);
    EXPECT_EQ(data.m_detailLabels, (std::vector<std::string>{Sjis("見出し語数"), Sjis("訳語数")}));
    EXPECT_EQ(data.m_detailValues, (std::vector<std::string>{"120", "340"}));
    EXPECT_EQ(asked, std::vector<std::string>{entry.m_strPath});
}

TEST_F(OptDictPropDataTest, MissingCountsAndMissingFileLeaveFieldsEmpty) {
    answer = -1;
    entry.m_strPath = dir.Folder() + "gone";
    CoptDictPropData data = Fill(1);
    // The file name is built from the path even though nothing is on disk; only the size and the
    // time need the file.
    EXPECT_EQ(data.m_strFileName, "gone.jdc");
    EXPECT_EQ(data.m_strSize, "");
    EXPECT_EQ(data.m_strModified, "");
    EXPECT_EQ(data.m_detailLabels.size(), 2u);
    EXPECT_TRUE(data.m_detailValues.empty());

    answer = 0;
    // The request succeeds this time, but one number cannot fill the two labels, so no values are
    // shown at all.
    counts = {1};  // not the two numbers of a user dictionary
    data = Fill(1);
    EXPECT_TRUE(data.m_detailValues.empty());
}

TEST_F(OptDictPropDataTest, BasicDictionaryShowsNoFile) {
    entry.m_nKind = 1;
    const CoptDictPropData data = Fill();
    EXPECT_EQ(data.m_strKind, Sjis("基本語"));
    EXPECT_EQ(data.m_strUse, Sjis("未使用"));
    EXPECT_EQ(data.m_strFileName, "");
    EXPECT_EQ(data.m_strLocation, "");
    EXPECT_EQ(data.m_strSize, "");
    EXPECT_FALSE(data.m_bUserDict);
    // The engine is not asked for counts of a basic dictionary, even though the lambda would have
    // answered.
    EXPECT_TRUE(asked.empty());
    EXPECT_FALSE(HasDictSharePage(data));
}

class OptDictShareTest : public OptDictPropDataTest {
  protected:
    // Runs after the base constructor, so entry.m_strPath is already set and the record can point
    // to it as the downloaded copy.
    OptDictShareTest() {
        DsharedFileInfo info;
        info.m_nType = 1;
        info.m_strNetPath = "//server/dict/terms";
        info.m_strDownloadPath = entry.m_strPath;
        shared.records.push_back(info);
        // The middle name has no "@" to split into user and machine, so the view leaves it out.
        shared.admins["//server/dict/terms"] = {"anna@desk1", "not a key", "ben@desk2"};
        shared.iniFiles.insert({1, "//server/dict/terms"});
    }
    testsupport::ScriptedSharedFileMgr shared;
    // Declared after shared, so it is destroyed first and never outlives the manager it refers to.
    testsupport::ScopedSharedFileMgr scope{shared};
};

TEST_F(OptDictShareTest, DownloadedCopyShowsTheNetworkFileAndItsSharingPage) {
    const CoptDictPropData data = Fill(1);
    // Folder and name now come from the network path, with the extension of direction 1. Once
    // sharing is unavailable the same entry shows its local folder again.
    EXPECT_EQ(data.m_strLocation, "//server/dict/");
    EXPECT_EQ(data.m_strFileName, "terms.jdc");
    EXPECT_TRUE(HasDictSharePage(data));
    // The other direction's records do not count.
    EXPECT_FALSE(HasDictSharePage(Fill(0)));
    shared.sharingAvailable = false;
    EXPECT_FALSE(HasDictSharePage(Fill(1)));
    EXPECT_EQ(Fill(1).m_strLocation, dir.Folder());
}

TEST_F(OptDictShareTest, AdministratorsAndRights) {
    const CoptDictPropData data = Fill(1);
    SoptDictShareView view = ReadDictShareView(data);
    EXPECT_EQ(view.admins, (std::vector<std::pair<std::string, std::string>>{{"anna", "desk1"},
                                                                             {"ben", "desk2"}}));
    EXPECT_EQ(view.status, Sjis("読み書き可能"));

    // A status saying that there is no administrator still counts as read and write. The last
    // value is an unexpected one and gives the failure text.
    const std::pair<int, const char*> rights[] = {
        {CsharedFileMgr::kPermissionNoAdmin, "読み書き可能"},
        {CsharedFolderMgr::kNoRightDict, "読み込みのみ"},
        {-7900, "※ アクセス権のチェックに失敗しました。"},
    };
    for (const auto& [status, text] : rights) {
        shared.writePermission["//server/dict/terms"] = status;
        EXPECT_EQ(ReadDictShareView(data).status, Sjis(text)) << status;
    }
    // Only the unexpected status is logged; a plain lack of rights is a normal answer.
    ASSERT_EQ(shared.errorLog.size(), 1u);
    EXPECT_TRUE(shared.errorLog[0].starts_with("optDictPropSharePage:"));

    // The write permission left by the loop is still the failing one, yet the administrator
    // message appears, so that failure comes first.
    shared.adminInfoStatus = -7950;
    EXPECT_EQ(ReadDictShareView(data).status, Sjis("※ 管理者情報の取得に失敗しました。"));
    // Both scripted failures are still in place, but without an ini entry the dictionary is shown
    // as readable and writable.
    shared.iniFiles.clear();
    EXPECT_EQ(ReadDictShareView(data).status, Sjis("読み書き可能"));

    // A missing network file outranks the rest: there are no administrators and the text says that
    // their information cannot be had.
    shared.missing.insert("//server/dict/terms");
    view = ReadDictShareView(data);
    EXPECT_TRUE(view.admins.empty());
    EXPECT_EQ(view.status, Sjis("※ 管理者情報を取得することができません。"));
}

}  // namespace
