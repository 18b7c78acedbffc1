/*
 * Runs the second tab of the file-operation dialog against real files in a temporary folder:
 * publishing a user's file into a shared folder, and changing the administrators of a shared file
 * or leaving it. A test opens a frame, calls SetupPages and SetCurrentPage(1), sets the page's
 * values and calls Execute. The outcome is read from the files, from the shared-file manager mgr_,
 * from what env_ records and from the frame's operation result. Administrator entries a test
 * starts from are written before the frame is opened, because the dialog can hold their file.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "client/modules/tool/fileop/fileOperationDialogs.h"
#include "client/modules/tool/fileop/fileOperationEditSharedPage.h"
#include "client/modules/tool/fileop/fileOperationStartSharedPage.h"
#include "components/sharevault/adminInfoParser.h"
#include "components/sharevault/sharedFolderMgr.h"
#include "fileOperationTestEnv.h"
#include "platform/codePage.h"
#include "support/scriptedSharedFileMgr.h"
#include "support/tempDir.h"

namespace {

using testsupport::ScopedSharedFileMgr;
using testsupport::TempDir;

constexpr int kSharedEJ = CsharedFileMgr::kTypeDictEJ;
constexpr int kSharedTM = CsharedFileMgr::kTypeTransMem;

class FileOperationSharedPagesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // net plays the shared network folder and dl the root of the manager's download copies,
        // which land in dl/shared; the user folders are those that env_ reports as the user's own.
        for (const char* folder : {"user/ej", "user/je", "user/tm", "local", "net", "dl"}) {
            std::filesystem::create_directories(dir_.Path() / folder);
        }
        // A folder the team shares: everyone may write it.
        std::filesystem::permissions(dir_.Path() / "net", std::filesystem::perms(0777));
        dir_.Write("user/ej/mine.udc", "dictionary");
        dir_.Write("net/team.tmdb", "memory");
        env_.userEJ = dir_.Folder() + "user/ej/";
        env_.userJE = dir_.Folder() + "user/je/";
        env_.userTM = dir_.Folder() + "user/tm/";
        ASSERT_TRUE(CadminInfoParser::GetOwnAdminInfoStr(&own_));
    }
    std::string F(const std::string& name) const { return dir_.File(name); }
    // The network form of a path under the temporary folder.
    std::string N(const std::string& name) const { return "/" + dir_.File(name); }

    // The registration comes before the frame because CreateTrmOperation picks the page by it: a
    // registered file gets the edit page, an unregistered one the start page. Entries written with
    // UpdateAdminInfo must already be there when this is called.
    std::unique_ptr<CfileOperationFrame> SharedTM() {
        EXPECT_TRUE(mgr_.AddInfo({kSharedTM, N("net/team"), F("dl/shared/team"), "Team", {}}));
        auto frame = CreateTrmOperation(env_, N("net/team"), "Team", "", nullptr);
        frame->SetupPages();
        frame->SetCurrentPage(1);
        return frame;
    }
    // The cast to a reference throws std::bad_cast when the frame chose another page type, so a
    // wrong page ends the test at once.
    static CfileOperationEditSharedPage& Admin(CfileOperationFrame& frame) {
        return dynamic_cast<CfileOperationEditSharedPage&>(frame.GetPage(1));
    }

    // The order of the members matters: mgr_ takes its download folder from dir_, active_ takes
    // mgr_, and destruction runs the other way round.
    TempDir dir_;
    CsharedFolderMgr mgr_{dir_.Folder() + "dl/", true, nullptr};
    ScopedSharedFileMgr active_{mgr_};
    FileOperationTestEnv env_;
    std::string own_;
    const std::string other_ = std::string("sato@other");
};

TEST_F(FileOperationSharedPagesTest, PublishingCopiesRegistersAndMakesTheUserAdministrator) {
    // Here 1 goes with the EJ dictionary, and 0 with the JE one in the next test;
    // FileOperationTestEnv::GetUserSubPath counts the other way, 0 for EJ.
    auto frame = CreateDictOperation(env_, 1, F("user/ej/mine"), "Mine");
    frame->SetupPages();
    frame->SetCurrentPage(1);
    auto& page = dynamic_cast<CfileOperationStartSharedPage&>(frame->GetPage(1));
    EXPECT_FALSE(frame->IsExecuteEnabled());

    struct Refused {
        std::string folder;
        const char* message;
    };
    // A missing folder is refused alike in network and local form. The same frame is used again
    // afterwards, so a refusal has to leave the dialog ready for another Execute.
    for (const Refused& c : {Refused{N("net/missing"), "転送先のフォルダがみつかりません。"},
                             Refused{F("net/missing"), "転送先のフォルダがみつかりません。"}}) {
        page.m_strDstDirPath = c.folder;
        EXPECT_FALSE(frame->Execute()) << c.folder;
        // Messages are held in Shift_JIS while this source is UTF-8, hence the conversion; back()
        // is the newest message.
        EXPECT_EQ(env_.Texts().back(), plat::Sjis(c.message)) << c.folder;
    }

    // A local folder the team reaches is a share as it is typed.
    page.m_strDstDirPath = F("net");
    ASSERT_TRUE(frame->Execute());
    EXPECT_EQ(dir_.Read("net/mine.udc"), "dictionary");
    std::vector<std::string> admins;
    // The manager knows a shared file by its path without the extension: net/mine here for
    // net/mine.udc on disk. A result of 0 is success.
    ASSERT_EQ(mgr_.GetAdminInfoArray(kSharedEJ, F("net/mine"), &admins), 0);
    EXPECT_EQ(admins, std::vector<std::string>{own_});
    // The publisher goes on through a download copy, synchronised as a
    // teammate's is: neither the network file used in place nor the source.
    DsharedFileInfo shared;
    ASSERT_TRUE(mgr_.GetInfoFromNetPath(kSharedEJ, F("net/mine"), &shared));
    EXPECT_EQ(shared.m_strDownloadPath, F("dl/shared/mine"));
    EXPECT_EQ(dir_.Read("dl/shared/mine.udc"), "dictionary");
    EXPECT_FALSE(mgr_.CheckModifiedWithNetPath(kSharedEJ, F("net/mine")));
    auto element = mgr_.CreateElmObjFromDownloadPath(kSharedEJ, F("dl/shared/mine"));
    ASSERT_NE(element, nullptr);
    int status = 0;
    EXPECT_FALSE(element->IsChangedModTimeForDLFile(&status));
    const DfileOperationResult& record = frame->GetOperationResult();
    // In these tests the record's operation is 3 for publishing, 4 for stopping the sharing and 5
    // for changing administrators. For publishing, text 0 is the source and text 2 the download
    // copy, both without extension, and text 3 is the display name.
    EXPECT_EQ(record.m_nOperation, 3);
    EXPECT_EQ(record.m_nValue, 1);
    EXPECT_EQ(record.m_texts[0], F("user/ej/mine"));
    EXPECT_EQ(record.m_texts[2], F("dl/shared/mine"));
    EXPECT_EQ(record.m_texts[3], "Mine");
    EXPECT_EQ(env_.requests.back().m_strTitle, plat::Sjis("ファイルの公開"));
    EXPECT_EQ(env_.ints["fileOperationStartSharedPage/AdminLockCheck"], 1);
}

TEST_F(FileOperationSharedPagesTest, PublishingIntoTheUsersOwnFoldersIsRefused) {
    dir_.Write("user/je/other.jdc", "je");
    auto frame = CreateDictOperation(env_, 0, F("user/je/other"), "Other");
    frame->SetupPages();
    frame->SetCurrentPage(1);
    auto& page = dynamic_cast<CfileOperationStartSharedPage&>(frame->GetPage(1));
    // The user's own dictionary folder, in either form.
    for (const std::string& folder : {N("user/ej"), F("user/ej/")}) {
        page.m_strDstDirPath = folder;
        EXPECT_FALSE(frame->Execute()) << folder;
        EXPECT_EQ(env_.Texts().back(), plat::Sjis("このフォルダにはファイルを公開できません。"));
    }
    EXPECT_FALSE(std::filesystem::exists(dir_.Path() / "user/ej/other.jdc"));
}

TEST_F(FileOperationSharedPagesTest, WithoutAdministratorsEveryoneMayBecomeOne) {
    auto frame = SharedTM();
    CfileOperationEditSharedPage& page = Admin(*frame);
    EXPECT_EQ(page.GetStateFlags(), CfileOperationEditSharedPage::kMayChange);
    // Adding entries needs a hold on the administrator file, and this page has none; BecomeAdmin
    // works without it.
    EXPECT_FALSE(page.IsAddEnabled()) << "no file is held";
    EXPECT_TRUE(page.IsBecomeAdminEnabled());
    EXPECT_FALSE(frame->IsExecuteEnabled()) << "nothing changed yet";
    page.BecomeAdmin();
    EXPECT_TRUE(frame->IsExecuteEnabled());
    ASSERT_TRUE(frame->Execute());
    std::vector<std::string> admins;
    ASSERT_EQ(mgr_.GetAdminInfoArray(kSharedTM, N("net/team"), &admins), 0);
    EXPECT_EQ(admins, std::vector<std::string>{own_});
    EXPECT_EQ(frame->GetOperationResult().m_nOperation, 5);
    EXPECT_EQ(env_.display.UnscriptedQuestions(), 0u) << "keeping oneself asks nothing";
}

TEST_F(FileOperationSharedPagesTest, AnAdministratorEditsTheListWhileHoldingIt) {
    ASSERT_EQ(mgr_.UpdateAdminInfo(kSharedTM, N("net/team"), {own_}), 0);
    auto frame = SharedTM();
    CfileOperationEditSharedPage& page = Admin(*frame);
    EXPECT_EQ(page.GetStateFlags(),
              CfileOperationEditSharedPage::kMayChange | CfileOperationEditSharedPage::kFileHeld);
    // The page took the hold when the frame was set up, so a write through the manager now fails
    // with a non-zero result.
    EXPECT_NE(mgr_.UpdateAdminInfo(kSharedTM, N("net/team"), {}), 0) << "others cannot rewrite it";
    EXPECT_TRUE(page.IsAddEnabled());
    EXPECT_FALSE(page.IsBecomeAdminEnabled()) << "already listed";

    EXPECT_FALSE(page.AddAdmin(own_));
    EXPECT_EQ(env_.Texts().back(),
              plat::Sjis("同じキーの管理者が存在します。管理者の追加は失敗しました。"));
    EXPECT_EQ(page.GetAdmins().size(), 1u);
    ASSERT_TRUE(page.AddAdmin(other_));
    // The list is {own_, other_} at this point. Removing index 0 leaves {other_}; index 5 is past
    // the end and is ignored.
    page.RemoveAdmin(0);
    page.RemoveAdmin(5);
    EXPECT_EQ(page.GetAdmins(), std::vector<std::string>{other_});

    // Removing oneself asks first; No keeps the dialog and the entries.
    EXPECT_FALSE(frame->Execute());
    // No answer was scripted, so the display counted the question as unscripted and the removal
    // did not go ahead.
    EXPECT_EQ(env_.display.UnscriptedQuestions(), 1u);
    env_.display.ScriptAnswers({kMsgAnswerYes});
    ASSERT_TRUE(frame->Execute());
    EXPECT_FALSE(frame->HoldsAdminInfoFile());
    std::vector<std::string> admins;
    ASSERT_EQ(mgr_.GetAdminInfoArray(kSharedTM, N("net/team"), &admins), 0);
    EXPECT_EQ(admins, std::vector<std::string>{other_});
}

TEST_F(FileOperationSharedPagesTest, ANonAdministratorCanOnlyStopSharing) {
    ASSERT_EQ(mgr_.UpdateAdminInfo(kSharedTM, N("net/team"), {other_}), 0);
    auto frame = SharedTM();
    CfileOperationEditSharedPage& page = Admin(*frame);
    EXPECT_FALSE(page.IsChangeAdminsEnabled());
    // Stopping is the one choice left, so the page selects it by itself and Execute is enabled
    // without an edit.
    EXPECT_EQ(page.m_nOperationType, CfileOperationEditSharedPage::kStopSharing);
    EXPECT_EQ(page.GetReasonText(), plat::Sjis("※ この翻訳メモリに対して管理者の変更はできません"));
    EXPECT_TRUE(frame->IsExecuteEnabled());

    env_.display.ScriptAnswers({kMsgAnswerYes});
    ASSERT_TRUE(frame->Execute());
    EXPECT_FALSE(mgr_.IsRegisteredFromNetPath(kSharedTM, N("net/team")));
    std::vector<std::string> admins;
    ASSERT_EQ(mgr_.GetAdminInfoArray(kSharedTM, N("net/team"), &admins), 0);
    EXPECT_EQ(admins, std::vector<std::string>{other_}) << "the entries stay as they are";
    const DfileOperationResult& record = frame->GetOperationResult();
    EXPECT_EQ(record.m_nOperation, 4);
    EXPECT_EQ(record.m_texts[0], F("dl/shared/team"));
    EXPECT_EQ(env_.ints["fileOperationEditSharedPage/OperationType"], 1);
}

TEST_F(FileOperationSharedPagesTest, AnAdministratorStoppingTheSharingLeavesTheList) {
    ASSERT_EQ(mgr_.UpdateAdminInfo(kSharedTM, N("net/team"), {other_, own_}), 0);
    auto frame = SharedTM();
    CfileOperationEditSharedPage& page = Admin(*frame);
    // An administrator may also edit the list, so here the test makes the choice that the page
    // made itself for a non-administrator. Leaving takes own_ out of {other_, own_} and keeps the
    // other entry.
    page.m_nOperationType = CfileOperationEditSharedPage::kStopSharing;
    env_.display.ScriptAnswers({kMsgAnswerYes});
    ASSERT_TRUE(frame->Execute());
    std::vector<std::string> admins;
    ASSERT_EQ(mgr_.GetAdminInfoArray(kSharedTM, N("net/team"), &admins), 0);
    EXPECT_EQ(admins, std::vector<std::string>{other_});
}

TEST_F(FileOperationSharedPagesTest, TheFrameNamesTheFileAndPicksTheSecondTab) {
    auto plain = CreateTrmOperation(env_, F("user/tm/plain"), "Display", "", nullptr);
    EXPECT_EQ(plain->GetTitleText(), plat::Sjis("翻訳メモリ操作") + " - Display ( plain.tmdb )");
    EXPECT_EQ(plain->GetLocationText(), F("user/tm/plain.tmdb"));
    EXPECT_NE(dynamic_cast<CtrmOperationStartSharedPage*>(&plain->GetPage(1)), nullptr);
    auto shared = SharedTM();
    EXPECT_NE(dynamic_cast<CtrmOperationEditSharedPage*>(&shared->GetPage(1)), nullptr);

    // Closing saves every page's values.
    plain->SetupPages();
    // No Execute runs in this test, so the settings found below come from closing the dialog.
    plain->Close();
    EXPECT_EQ(env_.ints.count("CfileOperationFilePage/OperationType"), 1u);
    EXPECT_EQ(env_.ints.count("fileOperationStartSharedPage/AdminLockCheck"), 1u);
}

}  // namespace
