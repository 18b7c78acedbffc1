// "共有ファイルの確認" over a real shared-file service whose network folder
// is a temporary folder, and "管理者キーの確認": the rows and their status
// icons, the load button following the target and the selection, a load
// that brings the copy up to date and reports, the tab change, closing with
// the remembered values, and the key's copy to the clipboard.
#include "client/modules/tool/wx/toolSharedFilesDlg.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "client/modules/tool/wx/share/toolShareShots.h"
#include "client/modules/tool/wx/toolAdminKeyDlg.h"
#include "components/sharevault/adminInfoParser.h"
#include "components/sharevault/sharedFolderMgr.h"
#include "platform/clipboardMemory.h"
#include "platform/codePage.h"
#include "support/recordingSharedFilesHost.h"
#include "support/tempDir.h"
#include "support/windowPicture.h"

namespace {

using testsupport::RecordingSharedFilesHost;
using testsupport::TempDir;

class SharedFilesDlgTest : public ::testing::Test {
  protected:
    void SetUp() override {
        host_.trm = false;  // no translation memory is bound
        std::filesystem::create_directories(dir_.Path() / "net");
        // A folder the team shares: everyone may write it.
        std::filesystem::permissions(dir_.Path() / "net", std::filesystem::perms(0777));
        dir_.Write("net/team.udc", "team 1");
        dir_.Write("net/memory.tmdb", "memory");
        dir_.Write("net/memory.ini", "[Admin]\nCount=1\nAdmin1=someone@elsewhere\n");
        ASSERT_TRUE(mgr_.AddInfo({CsharedFileMgr::kTypeDictEJ,
                                  Net("team"),
                                  dir_.File("dl/shared/team"),
                                  "Team glossary",
                                  {}}));
        ASSERT_TRUE(mgr_.AddInfo(
            {CsharedFileMgr::kTypeDictJE, Net("gone"), dir_.File("dl/shared/gone"), "Old JE", {}}));
        ASSERT_TRUE(mgr_.AddInfo({CsharedFileMgr::kTypeTransMem,
                                  Net("memory"),
                                  dir_.File("dl/shared/memory"),
                                  "Team TM",
                                  {}}));
    }
    // The network form of a file of the network folder.
    std::string Net(const char* name) const { return "/" + dir_.File(std::string("net/") + name); }

    TempDir dir_;
    CsharedFolderMgr mgr_{dir_.Folder() + "dl/", true, nullptr};
    RecordingSharedFilesHost host_;
};

TEST_F(SharedFilesDlgTest, ListsLoadsAndRemembers) {
    host_.stored = {{"DLType", CtoolSharedFilesCore::kTargetSelected}, {"LCW_Path", 0}};
    CtoolSharedFilesDlg dialog(nullptr, mgr_, host_);
    wxListCtrl* list = dialog.List();
    auto* load = wxDynamicCast(dialog.FindWindow(wxID_OK), wxButton);
    ASSERT_EQ(list->GetItemCount(), 3);
    EXPECT_EQ(list->GetColumnCount(), 5);
    // The columns show their cells whole: the longest path, a title, a type.
    for (const auto& [column, text] : std::vector<std::pair<int, std::string>>{
             {4, Net("memory")}, {0, "Team glossary"}, {1, "翻訳メモリ"}}) {
        EXPECT_GT(list->GetColumnWidth(column), list->GetTextExtent(wxString::FromUTF8(text)).x + 4)
            << text;
    }
    EXPECT_EQ(list->GetItemText(0, 1).utf8_string(), "英日辞書");
    EXPECT_EQ(list->GetItemText(0, 3).utf8_string(), "○");

    bool disabledWithoutSelection = false;
    bool enabledWithSelection = false;
    std::vector<std::string> tmRow;
    toolshare::RunModal(dialog, [&] {
        disabledWithoutSelection = !load->IsEnabled();
        list->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        toolshare::Settle();
        enabledWithSelection = load->IsEnabled();
        EXPECT_GT(
            testsupport::SettledWindowPicture(&dialog, toolshare::ShotPath("shared-files.png")),
            1000);
        // The window opened wide enough for every column.
        int columns = 0;
        for (int column = 0; column < list->GetColumnCount(); ++column) {
            columns += list->GetColumnWidth(column);
        }
        EXPECT_LE(columns, list->GetClientSize().GetWidth());
        toolshare::Click(dialog, wxID_OK);
        // The translation-memory tab.
        wxToggleButton* tab = dialog.TabButton(3);
        tab->SetValue(true);
        wxCommandEvent toggle(wxEVT_TOGGLEBUTTON, tab->GetId());
        toggle.SetEventObject(tab);
        tab->ProcessWindowEvent(toggle);
        for (int column = 0; column < list->GetColumnCount(); ++column) {
            tmRow.push_back(list->GetItemText(0, column).utf8_string());
        }
        testsupport::SettledWindowPicture(&dialog, toolshare::ShotPath("shared-files-tm.png"));
        toolshare::Click(dialog, wxID_CANCEL);
    });
    EXPECT_TRUE(disabledWithoutSelection);
    EXPECT_TRUE(enabledWithSelection);
    EXPECT_EQ(dir_.Read("dl/shared/team.udc"), "team 1");
    EXPECT_EQ(host_.reports,
              std::vector<std::string>{plat::Sjis("共有ファイルの読み込みが完了しました。")});
    // Never downloaded: its copy is behind the network file.
    EXPECT_EQ(tmRow, (std::vector<std::string>{"Team TM", "", "更新あり", Net("memory")}));
    EXPECT_EQ(host_.saved["ListViewType"], 3);
    EXPECT_EQ(host_.saved["DLType"], CtoolSharedFilesCore::kTargetSelected);
    EXPECT_EQ(host_.saved["LCW_InfoType"], 60);
    EXPECT_GT(host_.saved["rcRight"], host_.saved["rcLeft"]);
    EXPECT_NE(std::ranges::find(host_.calls, "CheckDictAll"), host_.calls.end());
}

TEST(AdminKeyDlgTest, ShowsAndCopiesTheOwnKey) {
    std::string own;
    ASSERT_TRUE(CadminInfoParser::GetOwnAdminInfoStr(&own));
    plat::ClipboardMemory clipboard;
    CtoolAdminKeyDlg dialog(nullptr, clipboard);
    auto* key = wxDynamicCast(dialog.FindWindow(CtoolAdminKeyDlg::kIdKey), wxTextCtrl);
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->GetValue().utf8_string(), own);
    bool stayedOpen = false;
    toolshare::RunModal(dialog, [&] {
        testsupport::SettledWindowPicture(&dialog, toolshare::ShotPath("admin-key.png"));
        toolshare::Click(dialog, CtoolAdminKeyDlg::kIdCopy);
        stayedOpen = dialog.IsModal();
    });
    EXPECT_TRUE(stayedOpen);
    clipboard.Open();
    EXPECT_EQ(clipboard.GetText(), own);
    clipboard.Close();
}

}  // namespace
