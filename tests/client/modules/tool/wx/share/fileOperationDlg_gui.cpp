// The file-operation dialogs with real files: a dictionary copied through
// the dialog's own controls, the publish tab, and the administrator tab of a
// shared memory; the pictures stay for a person to look at.
#include "client/modules/tool/wx/fileOperationDlg.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include <filesystem>

#include "client/modules/tool/fileOperationTestEnv.h"
#include "client/modules/tool/wx/fileOperationPageWnd.h"
#include "client/modules/tool/wx/fileOperationSharedPageWnd.h"
#include "client/modules/tool/wx/share/toolShareShots.h"
#include "components/sharevault/sharedFolderMgr.h"
#include "platform/wx/sjisWxText.h"
#include "support/scriptedSharedFileMgr.h"
#include "support/tempDir.h"
#include "support/windowPicture.h"

namespace {

using testsupport::ScopedSharedFileMgr;
using testsupport::TempDir;

// Gives each test its own folder tree, with a user dictionary, a target folder, a shared folder
// and a download folder, and makes a shared-file manager over it the active one.
class FileOperationDlgTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* folder : {"user/ej", "dest", "net", "dl"}) {
            std::filesystem::create_directories(dir_.Path() / folder);
        }
        // A folder the team shares: everyone may write it.
        std::filesystem::permissions(dir_.Path() / "net", std::filesystem::perms(0777));
        dir_.Write("user/ej/mine.udc", "dictionary");
        dir_.Write("net/team.tmdb", "memory");
    }
    // The caller passes the environment on to a dialog and with it the ownership. env_ is a plain
    // pointer for looking at the recorded settings, valid only as long as the new owner keeps the
    // object.
    std::unique_ptr<FileOperationTestEnv> Env() {
        auto env = std::make_unique<FileOperationTestEnv>();
        env_ = env.get();
        env->userEJ = dir_.Folder() + "user/ej/";
        return env;
    }
    // Null when the id is missing or belongs to a control of another class, so the tests assert
    // the pointers before their scripts use them.
    template <class T>
    static T* Find(wxWindow& window, int id) {
        return wxDynamicCast(window.FindWindow(id), T);
    }

    // The order of these members matters: mgr_ takes its path from dir_ and active_ refers to
    // mgr_. Destruction runs the other way, so the manager stops being the active one before it
    // and its folder go.
    TempDir dir_;
    CsharedFolderMgr mgr_{dir_.Folder() + "dl/", true, nullptr};
    ScopedSharedFileMgr active_{mgr_};
    testsupport::ScriptedDicRenamers renamers_;
    FileOperationTestEnv* env_ = nullptr;
};

TEST_F(FileOperationDlgTest, CopiesADictionaryThroughItsControls) {
    // The dictionary is named without its extension; the title shows the real file, mine.udc.
    CdictOperationDlg dialog(nullptr, 1, dir_.File("user/ej/mine"), "Mine", Env());
    EXPECT_EQ(plat::SjisFromWx(dialog.GetTitle()), plat::Sjis("辞書操作") + " - Mine ( mine.udc )");
    auto* execute = Find<wxButton>(dialog, CfileOperationBaseDlg::kIdExecute);
    auto* tabs = Find<wxNotebook>(dialog, CfileOperationBaseDlg::kIdTabs);
    auto* folder = Find<wxTextCtrl>(dialog, CfileOperationFilePageWnd::kIdFolder);
    auto* name = Find<wxTextCtrl>(dialog, CfileOperationFilePageWnd::kIdName);
    auto* comment = Find<wxTextCtrl>(dialog, CfileOperationFilePageWnd::kIdComment);
    ASSERT_TRUE(execute && tabs && folder && name && comment);
    bool disabledWithoutFolder = false;
    bool enabledWithFolder = false;
    int ink = 0;
    int publishInk = 0;
    const int result = toolshare::RunModal(dialog, [&] {
        disabledWithoutFolder = !execute->IsEnabled();
        // SetValue sends the text event at once, so the button's new state can be read on the next
        // line without settling.
        folder->SetValue(plat::WxFromSjis(dir_.File("dest")));
        enabledWithFolder = execute->IsEnabled();
        ink = testsupport::SettledWindowPicture(&dialog,
                                                toolshare::ShotPath("file-operation-dict.png"));
        tabs->SetSelection(1);
        toolshare::Settle();
        publishInk = testsupport::SettledWindowPicture(
            &dialog, toolshare::ShotPath("file-operation-publish.png"));
        // The copy page must be in front again before executing, as the test expects operation 0
        // and a copied file, not a publication.
        tabs->SetSelection(0);
        toolshare::Settle();
        toolshare::Click(dialog, CfileOperationBaseDlg::kIdExecute);
    });
    EXPECT_FALSE(comment->IsShown()) << "a dictionary has no comment";
    EXPECT_TRUE(disabledWithoutFolder);
    EXPECT_TRUE(enabledWithFolder);
    EXPECT_GT(ink, 1000);
    EXPECT_GT(publishInk, 1000);
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(dialog.GetOperationResult().m_nOperation, 0);
    // The result names the copy without its extension, as the source was given, while the file on
    // disk is mine.udc.
    EXPECT_EQ(dialog.GetOperationResult().m_texts[1], dir_.File("dest/mine"));
    EXPECT_EQ(dir_.Read("dest/mine.udc"), "dictionary");
    // The target folder is stored in the environment's settings after the copy.
    EXPECT_EQ(env_->strings["CfileOperationFilePage/DstDirPath"], dir_.File("dest"));
}

TEST_F(FileOperationDlgTest, SharedMemoryShowsItsAdministratorsAndEscapeCloses) {
    // A further slash in front makes the network form of the path: /a/net/team becomes
    // //a/net/team.
    const std::string net = "/" + dir_.File("net/team");
    // The entry ties the network path to its local copy. It is added, and the ini file created,
    // before the dialog opens, because the administrator tab shows what they hold.
    ASSERT_TRUE(mgr_.AddInfo(
        {CsharedFileMgr::kTypeTransMem, net, dir_.File("dl/shared/team"), "Team", {}}));
    // Creating the file makes the present user an administrator, which is why the tab below offers
    // to add others but not to become one.
    ASSERT_EQ(mgr_.CreateIniFile(CsharedFileMgr::kTypeTransMem, net), 0);
    CtrmOperationDlg dialog(nullptr, net, "Team", "Shared memory", nullptr, Env());
    auto* tabs = Find<wxNotebook>(dialog, CfileOperationBaseDlg::kIdTabs);
    auto* become = Find<wxButton>(dialog, CfileOperationEditSharedPageWnd::kIdBecome);
    auto* add = Find<wxButton>(dialog, CfileOperationEditSharedPageWnd::kIdAdd);
    auto* execute = Find<wxButton>(dialog, CfileOperationBaseDlg::kIdExecute);
    ASSERT_TRUE(tabs && become && add && execute);
    bool addEnabled = false;
    bool becomeDisabled = false;
    bool executeDisabled = false;
    int ink = 0;
    const int result = toolshare::RunModal(dialog, [&] {
        tabs->SetSelection(1);
        toolshare::Settle();
        // The states are read after the tab change has settled and before any edit, so they are
        // those of an untouched page.
        addEnabled = add->IsEnabled();
        becomeDisabled = !become->IsEnabled();
        executeDisabled = !execute->IsEnabled();
        ink = testsupport::SettledWindowPicture(&dialog,
                                                toolshare::ShotPath("file-operation-admins.png"));
        toolshare::Click(dialog, wxID_CANCEL);
    });
    EXPECT_TRUE(addEnabled) << "the administrator holds the entries";
    EXPECT_TRUE(becomeDisabled) << "already an administrator";
    EXPECT_TRUE(executeDisabled) << "nothing changed";
    EXPECT_GT(ink, 1000);
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_EQ(env_->ints["fileOperationEditSharedPage/OperationType"], 0);
    EXPECT_EQ(dialog.GetOperationResult().m_nValue2, 0);
}

}  // namespace
