/*
 * Runs the copy, move and delete operations of the file page in a temporary folder and compares
 * the files left behind, the operation record, the messages shown and the names given to copies. A
 * test builds a dialog frame, has its pages set up, fills the page's fields as a user would and
 * calls Execute on the frame, with the answers to its questions scripted beforehand. Set-up reads
 * saved settings and administrator data, so a test that depends on these puts them in place before
 * it builds the frame.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "client/modules/tool/fileop/fileOperationDialogs.h"
#include "client/modules/tool/fileop/fileOperationFilePage.h"
#include "components/msgdesk/msgDisplay.h"
#include "components/sharevault/adminInfoParser.h"
#include "components/sharevault/sharedFolderMgr.h"
#include "fileOperationTestEnv.h"
#include "platform/codePage.h"
#include "support/scriptedSharedFileMgr.h"
#include "support/tempDir.h"

namespace {

using testsupport::ScopedSharedFileMgr;
using testsupport::ScriptedDicRenamers;
using testsupport::TempDir;

constexpr int kFilePageEJ = CsharedFileMgr::kTypeDictEJ;

// A user folder, a local destination and a network folder with the service
// over them; the dictionary "user/ej/mine.udc" and memory "user/tm/tm.tmdb".
class FileOperationFilePageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* folder : {"user/ej", "user/je", "user/tm", "dest", "net", "dl"}) {
            std::filesystem::create_directories(dir_.Path() / folder);
        }
        // A folder the team shares: everyone may write it.
        std::filesystem::permissions(dir_.Path() / "net", std::filesystem::perms(0777));
        dir_.Write("user/ej/mine.udc", "dictionary");
        dir_.Write("user/tm/tm.tmdb", "memory");
        env_.userEJ = dir_.Folder() + "user/ej/";
        env_.userJE = dir_.Folder() + "user/je/";
        env_.userTM = dir_.Folder() + "user/tm/";
    }
    std::string F(const std::string& name) const { return dir_.File(name); }
    // The network form of a path under the temporary folder.
    std::string N(const std::string& name) const { return "/" + dir_.File(name); }

    // The file page of a dictionary dialog on path, initialised.
    std::unique_ptr<CfileOperationFrame> Dict(const std::string& path) {
        // The path is a base path without extension; the file on disk is mine.udc. SetupPages has
        // to run before a test touches the page, because it decides the starting operation from
        // the saved settings and the user's rights.
        auto frame = CreateDictOperation(env_, 1, path, "Mine");
        frame->SetupPages();
        return frame;
    }
    // The cast is unchecked and relies on the file page being page 0 of the frame. The reference
    // is good only while the frame lives.
    static CfileOperationFilePage& FilePage(CfileOperationFrame& frame) {
        return static_cast<CfileOperationFilePage&>(frame.GetPage(0));
    }

    // The order of these members matters: mgr_ takes its download folder from dir_, and active_
    // refers to mgr_. They are destroyed in reverse, so the folder outlasts the service that works
    // in it.
    TempDir dir_;
    CsharedFolderMgr mgr_{dir_.Folder() + "dl/", true, nullptr};
    ScopedSharedFileMgr active_{mgr_};
    FileOperationTestEnv env_;
    ScriptedDicRenamers renamers_;
};

TEST_F(FileOperationFilePageTest, CopyPicksAFreeNameAndNamesTheCopy) {
    // The name mine is already taken in dest, so the copy has to become mine_1 and leave the other
    // file alone. The operation is not set here because, with no saved setting, the page starts
    // with copying.
    dir_.Write("dest/mine.udc", "someone else's");
    auto frame = Dict(F("user/ej/mine"));
    CfileOperationFilePage& page = FilePage(*frame);
    page.m_strDstDirPath = F("dest");
    page.m_strName = "Copy";
    ASSERT_TRUE(frame->Execute());

    EXPECT_EQ(dir_.Read("dest/mine.udc"), "someone else's");
    EXPECT_EQ(dir_.Read("dest/mine_1.udc"), "dictionary");
    EXPECT_EQ(dir_.Read("user/ej/mine.udc"), "dictionary");
    const DfileOperationResult& record = frame->GetOperationResult();
    EXPECT_EQ(record.m_nOperation, 0);
    EXPECT_EQ(record.m_nValue, 0);
    // The record holds the copy's base path in slot 1 and its new name in slot 3. m_nValue2 is 1
    // after this success and 0 after the failed move further down.
    EXPECT_EQ(record.m_texts[1], F("dest/mine_1"));
    EXPECT_EQ(record.m_texts[3], "Copy");
    EXPECT_EQ(record.m_nValue2, 1);
    ASSERT_EQ(renamers_.renames.size(), 1u);
    EXPECT_EQ(renamers_.renames[0].path, F("dest/mine_1"));
    EXPECT_EQ(renamers_.renames[0].name, "Copy");
    // The settings are kept for the next dialog.
    EXPECT_EQ(env_.strings["CfileOperationFilePage/DstDirPath"], F("dest"));
}

TEST_F(FileOperationFilePageTest, MoveIntoANetworkFolderSharesTheDictionary) {
    auto frame = Dict(F("user/ej/mine"));
    CfileOperationFilePage& page = FilePage(*frame);
    page.m_nOperation = CfileOperationFilePage::kMove;
    page.m_strDstDirPath = N("net");
    page.m_strName = "Team";
    env_.display.ScriptAnswers({kMsgAnswerYes});
    ASSERT_TRUE(frame->Execute());

    // A move to a network folder leaves two files, one in the shared folder and one under
    // dl/shared, and the service must see no modification right afterwards. Both are given the
    // name, so the renamer is called twice where a local copy needs one call.
    EXPECT_EQ(dir_.Read("net/mine.udc"), "dictionary");
    EXPECT_EQ(dir_.Read("dl/shared/mine.udc"), "dictionary");
    EXPECT_FALSE(std::filesystem::exists(dir_.Path() / "user/ej/mine.udc"));
    DsharedFileInfo shared;
    ASSERT_TRUE(mgr_.GetInfoFromNetPath(kFilePageEJ, N("net/mine"), &shared));
    EXPECT_EQ(shared.m_strDownloadPath, F("dl/shared/mine"));
    EXPECT_EQ(shared.m_strTitle, "Team");
    EXPECT_FALSE(mgr_.CheckModifiedWithNetPath(kFilePageEJ, N("net/mine")));
    ASSERT_EQ(renamers_.renames.size(), 2u);
    EXPECT_EQ(renamers_.renames[1].path, F("dl/shared/mine"));
    const DfileOperationResult& record = frame->GetOperationResult();
    EXPECT_EQ(record.m_nOperation, 1);
    EXPECT_EQ(record.m_nValue, 1);
    EXPECT_EQ(record.m_texts[2], F("dl/shared/mine"));
    const std::vector<std::string> texts = env_.Texts();
    EXPECT_NE(texts.back().find(plat::Sjis("ネットワーク上に共有されました")), std::string::npos);
}

TEST_F(FileOperationFilePageTest, AFailedCopyRemovesWhatItWroteAndKeepsTheSource) {
    // The failure is set on naming the copy, so it strikes when the file already lies in dest. The
    // move must then take that file back and keep the source, or the user would be left with a
    // half-finished dictionary or none.
    renamers_.status[F("dest/mine")] = -5;
    auto frame = Dict(F("user/ej/mine"));
    CfileOperationFilePage& page = FilePage(*frame);
    page.m_nOperation = CfileOperationFilePage::kMove;
    page.m_strDstDirPath = F("dest");
    env_.display.ScriptAnswers({kMsgAnswerYes});
    EXPECT_FALSE(frame->Execute());

    EXPECT_FALSE(std::filesystem::exists(dir_.Path() / "dest/mine.udc"));
    EXPECT_EQ(dir_.Read("user/ej/mine.udc"), "dictionary");
    EXPECT_EQ(frame->GetOperationResult().m_nValue2, 0);
    EXPECT_EQ(env_.display.Messages().back().style, kMsgStyleWarning);
}

TEST_F(FileOperationFilePageTest, RefusalsKeepTheDialogOpen) {
    auto frame = Dict(F("user/ej/mine"));
    CfileOperationFilePage& page = FilePage(*frame);
    page.m_strName.clear();
    page.m_strDstDirPath = F("dest");
    EXPECT_FALSE(frame->IsExecuteEnabled()) << "copy needs a name";
    EXPECT_FALSE(frame->Execute());
    page.m_nOperation = CfileOperationFilePage::kDelete;
    EXPECT_TRUE(frame->IsExecuteEnabled()) << "delete needs neither name nor folder";
    EXPECT_FALSE(frame->Execute()) << "the question is answered No";
    EXPECT_TRUE(std::filesystem::exists(dir_.Path() / "user/ej/mine.udc"));

    page.m_nOperation = CfileOperationFilePage::kCopy;
    page.m_strName = "Copy";
    // The same frame is used again after the refusals above, so a refused operation must leave it
    // ready for another attempt. A missing destination is answered with a message.
    page.m_strDstDirPath = F("missing");
    EXPECT_FALSE(frame->Execute());
    EXPECT_EQ(env_.Texts().back(), plat::Sjis("転送先のフォルダがみつかりません。"));
}

TEST_F(FileOperationFilePageTest, DeletingASharedFileRemovesItsCopiesRecordAndAdministrators) {
    dir_.Write("net/team.udc", "shared");
    dir_.Write("dl/shared/team.udc", "copy");
    // The administrator file and the record have to exist before the frame is built: the frame
    // takes hold of the administrator file, and the delete must still be able to remove it
    // together with its lock file.
    ASSERT_EQ(mgr_.CreateIniFile(kFilePageEJ, N("net/team")), 0);
    ASSERT_TRUE(mgr_.AddInfo({kFilePageEJ, N("net/team"), F("dl/shared/team"), "Team", {}}));
    auto frame = Dict(N("net/team"));
    EXPECT_TRUE(frame->HoldsAdminInfoFile()) << "the administrator page holds the entries";
    CfileOperationFilePage& page = FilePage(*frame);
    page.m_nOperation = CfileOperationFilePage::kDelete;
    env_.display.ScriptAnswers({kMsgAnswerYes});
    ASSERT_TRUE(frame->Execute());

    for (const char* gone :
         {"net/team.udc", "dl/shared/team.udc", "net/team.ini", "net/team.ini.lock"}) {
        EXPECT_FALSE(std::filesystem::exists(dir_.Path() / gone)) << gone;
    }
    EXPECT_FALSE(mgr_.IsRegisteredFromNetPath(kFilePageEJ, N("net/team")));
    EXPECT_EQ(frame->GetOperationResult().m_nOperation, 2);
    EXPECT_EQ(frame->GetOperationResult().m_texts[0], N("net/team"));
}

TEST_F(FileOperationFilePageTest, WithoutTheRightToWriteOnlyCopyingIsOffered) {
    dir_.Write("net/team.udc", "shared");
    // The only administrator listed is somebody else, so the user may not move or delete the
    // shared file. The saved setting asks for delete, and set-up has to fall back to copy.
    ASSERT_EQ(mgr_.UpdateAdminInfo(kFilePageEJ, N("net/team"), {std::string("sato@other")}), 0);
    env_.ints["CfileOperationFilePage/OperationType"] = CfileOperationFilePage::kDelete;
    auto frame = Dict(N("net/team"));
    CfileOperationFilePage& page = FilePage(*frame);
    EXPECT_EQ(page.m_nOperation, CfileOperationFilePage::kCopy);
    EXPECT_EQ(page.GetOnlyCopyReason(),
              plat::Sjis("※ この辞書に対して移動・削除の権限がありません"));
    // Setting the field directly passes over the choice the page offers; Execute must still fail
    // and the file stay.
    page.m_nOperation = CfileOperationFilePage::kDelete;
    EXPECT_FALSE(frame->Execute());
    EXPECT_TRUE(std::filesystem::exists(dir_.Path() / "net/team.udc"));
}

TEST_F(FileOperationFilePageTest, MemoriesAreClosedOnlyForMoveAndDelete) {
    int engineFlag = 0;
    auto frame = CreateTrmOperation(env_, F("user/tm/tm"), "TM", "comment", &engineFlag);
    frame->SetupPages();
    CfileOperationFilePage& page = FilePage(*frame);
    page.m_strDstDirPath = F("dest");
    ASSERT_TRUE(frame->Execute());
    // The name and comment handed to CreateTrmOperation are written into the copy through the
    // binding, at the copy's base path. No close call appears, and engineFlag stays 0; the delete
    // below closes the databases and sets it to 1.
    EXPECT_EQ(env_.trmCalls,
              std::vector<std::string>{"TMSetDBNameAtPath(" + F("dest/tm") + ",TM,comment)"});
    EXPECT_EQ(engineFlag, 0);

    // Cleared so that the next comparison sees the calls of the delete alone.
    env_.trmCalls.clear();
    page.m_nOperation = CfileOperationFilePage::kDelete;
    env_.display.ScriptAnswers({kMsgAnswerYes});
    ASSERT_TRUE(frame->Execute());
    EXPECT_EQ(env_.trmCalls, std::vector<std::string>{"TMCloseAllDB"});
    EXPECT_EQ(engineFlag, 1);
    EXPECT_FALSE(std::filesystem::exists(dir_.Path() / "user/tm/tm.tmdb"));

    env_.trmAvailable = false;
    page.m_nOperation = CfileOperationFilePage::kCopy;
    // The delete above removed the source, so it is written again; otherwise the copy would fail
    // for want of a file and not for the missing binding.
    dir_.Write("user/tm/tm.tmdb", "memory");
    EXPECT_FALSE(frame->Execute()) << "without the binding the copy cannot be named";
    EXPECT_FALSE(std::filesystem::exists(dir_.Path() / "dest/tm_2.tmdb"));
}

}  // namespace
