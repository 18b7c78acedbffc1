// The keyboard customisation dialog and the key list on a real shortcut
// manager under a display (the test starts Xvfb): chords are captured as the
// rules say, assigning asks before taking a key from another command, keys
// move to the first place, reset and import replace the keys being edited;
// and in the real main window a key of the user's key file runs its command
// and shows in its menu. Pictures of the dialogs stay in the build folder.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "client/app/quorinAppCommandState.h"
#include "client/modules/data/appParamFixture.h"
#include "client/modules/opt/accel/optAccelDataMgr.h"
#include "client/modules/opt/optAccelFixture.h"
#include "client/modules/opt/wx/optAccelDlg.h"
#include "client/modules/opt/wx/optAccelKeyEdit.h"
#include "client/modules/opt/wx/optAccelListDlg.h"
#include "client/modules/util/keyNames.h"
#include "client/seams/quorinCommandIds.h"
#include "client/wx/app/quorinKeyboardShortcuts.h"
#include "client/wx/app/quorinMainFrame.h"
#include "platform/fileSystem.h"
#include "platform/wx/commandIdWx.h"
#include "support/fakeMainFrameOwner.h"
#include "support/tempDir.h"
#include "support/windowPicture.h"
#include "support/windowTest.h"

namespace {

constexpr int kCtrl = kAccelControl;
constexpr int kShift = kAccelShift;
constexpr int kAlt = kAccelAlt;

wxString U(const char* utf8) {
    return wxString::FromUTF8(utf8);
}

std::string S(const char* utf8) {
    return plat::Sjis(utf8);
}

AccelKey Key(int modifiers, int code) {
    return MakeAccelKey(code, kAccelVirtualKey | kAccelNoHighlight | modifiers);
}

void Settle() {
    for (int i = 0; i < 5; ++i) {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
        wxYield();
    }
}

// Focus changes reach the program through the X server: a loaded machine
// may take longer than a few event passes to deliver them.
wxWindow* FocusOnceSettled(const wxWindow* expected) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (wxWindow::FindFocus() != expected && std::chrono::steady_clock::now() < until) {
        Settle();
        wxMilliSleep(10);
    }
    return wxWindow::FindFocus();
}

std::string ShotPath(const std::string& name, const std::string& fallbackFolder) {
    const char* folder = std::getenv("ACCEL_SHOTS");
    return (folder != nullptr ? std::string(folder) + "/" : fallbackFolder) + name;
}

class AccelDialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        AccelMenuNode bar;
        bar.items = {
            MenuPopup("翻訳(&T)", {MenuItem(kCmdTranslate, "この文を翻訳(&S)"),
                                   MenuItem(kCmdTranslateStop, "翻訳の中止(&A)"),
                                   MenuItem(kCmdTranslateRun, "翻訳(&T)")}),
            MenuPopup("編集(&E)", {MenuItem(kCmdEditCopy, "コピー(&C)"),
                                   MenuItem(kCmdEditPaste, "貼り付け(&P)")}),
        };
        for (int id : {610, 611, 612}) {
            resources.bars[id] = bar;
        }
        manager = std::make_unique<CoptAccelDataMgr>(resources, dir.Folder());
        manager->Initialize();
        manager->LoadUserAccel();
        dialog = new CoptAccelDlg(nullptr);
        dialog->SetAsk([this](const wxString& text, const wxString&, long) {
            asked.push_back(text);
            return answer;
        });
        dialog->SetAccelDataMgr(manager.get());
        dialog->Show();
        Settle();
    }
    void TearDown() override {
        dialog->Destroy();
        Settle();
    }

    std::vector<std::string> KeyRows() const {
        std::vector<std::string> rows;
        for (unsigned i = 0; i < dialog->KeyList()->GetCount(); ++i) {
            rows.push_back(dialog->KeyList()->GetString(i).utf8_string());
        }
        return rows;
    }
    void SelectCommand(int category, int command) {
        dialog->Categories()->SetSelection(category);
        wxCommandEvent categoryChanged(wxEVT_LISTBOX, CoptAccelDlg::kIdCategories);
        dialog->Categories()->ProcessWindowEvent(categoryChanged);
        dialog->Commands()->SetSelection(command);
        wxCommandEvent commandChanged(wxEVT_LISTBOX, CoptAccelDlg::kIdCommands);
        dialog->Commands()->ProcessWindowEvent(commandChanged);
    }
    wxString EditText() const { return dialog->KeyEdit()->GetValue(); }
    bool AssignEnabled() const { return dialog->FindWindow(CoptAccelDlg::kIdAssign)->IsEnabled(); }

    testsupport::TempDir dir;
    AccelFakeResources resources;
    std::unique_ptr<CoptAccelDataMgr> manager;
    CoptAccelDlg* dialog = nullptr;
    std::vector<wxString> asked;
    int answer = wxYES;
};

TEST_F(AccelDialogTest, ListsGroupsCommandsAndKeysOfTheSelection) {
    ASSERT_EQ(dialog->Categories()->GetCount(), 2u);
    EXPECT_EQ(dialog->Categories()->GetString(0), U("翻訳"));
    EXPECT_EQ(dialog->Commands()->GetString(0), U("この文を翻訳"));
    EXPECT_EQ(KeyRows(), std::vector<std::string>{"Ctrl+T"});
    SelectCommand(1, 0);
    EXPECT_EQ(KeyRows(), (std::vector<std::string>{"Ctrl+C", "Ctrl+Insert"}));
    EXPECT_FALSE(dialog->FindWindow(CoptAccelDlg::kIdMoveToTop)->IsEnabled()) << "first row";
    EXPECT_FALSE(AssignEnabled()) << "no key typed";

    dialog->SetSize(760, 560);
    dialog->Layout();
    Settle();
    const int ink =
        testsupport::SettledWindowPicture(dialog, ShotPath("accel-dialog.png", dir.Folder()));
    EXPECT_GT(ink, 3000);
}

TEST_F(AccelDialogTest, TheKeyFieldCapturesOnlyAssignableChords) {
    CoptAccelKeyEdit* edit = dialog->KeyEdit();
    edit->PressKey(0x10, kShift);
    EXPECT_EQ(EditText(), "Shift + ");
    edit->PressKey('A', kShift);
    EXPECT_EQ(EditText(), "Shift + ") << "Shift+A is no shortcut";
    EXPECT_EQ(edit->GetKey(), 0u);
    EXPECT_FALSE(AssignEnabled());
    edit->ReleaseKey();
    EXPECT_EQ(EditText(), "");

    edit->PressKey(0x0D, 0);
    EXPECT_EQ(edit->GetKey(), 0u) << "Enter needs a modifier";
    edit->PressKey('J', kCtrl | kAlt);
    EXPECT_EQ(EditText(), "Ctrl+Alt+J");
    EXPECT_EQ(edit->GetKey(), Key(kCtrl | kAlt, 'J'));
    EXPECT_TRUE(AssignEnabled());
    // The field takes Alt and a button's letter as a key: Tab leads from it
    // to the button that assigns.
    edit->SetFocus();
    Settle();
    wxKeyEvent tab(wxEVT_CHAR_HOOK);
    tab.m_keyCode = WXK_TAB;
    tab.SetEventObject(edit);
    edit->ProcessWindowEvent(tab);
    Settle();
    EXPECT_EQ(FocusOnceSettled(dialog->FindWindow(CoptAccelDlg::kIdAssign)),
              dialog->FindWindow(CoptAccelDlg::kIdAssign));
    EXPECT_EQ(EditText(), "Ctrl+Alt+J") << "leaving keeps the chord";
    edit->ReleaseKey();
    EXPECT_EQ(EditText(), "Ctrl+Alt+J") << "a captured chord stays";

    // Esc reaches the field as a key and does not end the dialog.
    edit->SetFocus();
    wxKeyEvent escape(wxEVT_CHAR_HOOK);
    escape.m_keyCode = WXK_ESCAPE;
    escape.SetEventObject(edit);
    edit->ProcessWindowEvent(escape);
    Settle();
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_EQ(EditText(), "Esc");
    EXPECT_EQ(edit->GetKey(), Key(0, 0x1B));
    // Esc belongs to "translation stop": its holder is shown.
    EXPECT_EQ(dialog->HolderText(edit->GetKey()), S("[翻訳] 翻訳の中止"));
}

TEST_F(AccelDialogTest, AssigningTakesAKeyFromItsHolderOnlyAfterYes) {
    CoptAccelKeyEdit* edit = dialog->KeyEdit();
    // Ctrl+C belongs to Copy; give it to "translate this sentence".
    edit->PressKey('C', kCtrl);
    answer = wxNO;
    dialog->OnAssign();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_NE(asked[0].Find(U("[編集] コピー")), wxNOT_FOUND);
    EXPECT_EQ(KeyRows(), std::vector<std::string>{"Ctrl+T"}) << "No keeps everything";
    answer = wxYES;
    dialog->OnAssign();
    EXPECT_EQ(KeyRows(), (std::vector<std::string>{"Ctrl+T", "Ctrl+C"}));
    EXPECT_EQ(EditText(), "") << "the field empties after assigning";
    EXPECT_EQ(dialog->GetAccelData().FindKey(Key(kCtrl, 'C'))->GetCommand(),
              static_cast<std::uint32_t>(kCmdTranslate));
    EXPECT_EQ(dialog->GetAccelData().FindCommand(kCmdEditCopy)->GetKeyCount(), 1);

    // A key the command holds already is only selected.
    edit->PressKey('T', kCtrl);
    dialog->OnAssign();
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_EQ(KeyRows().size(), 2u);
    EXPECT_EQ(dialog->KeyList()->GetSelection(), 0);

    // Moved to the first place, it is the key the menus show.
    dialog->KeyList()->SetSelection(1);
    dialog->OnMoveToTop();
    EXPECT_EQ(KeyRows(), (std::vector<std::string>{"Ctrl+C", "Ctrl+T"}));
    EXPECT_EQ(dialog->GetAccelData().FindCommand(kCmdTranslate)->GetKeyAt(0), Key(kCtrl, 'C'));
    dialog->OnRemoveKey();
    EXPECT_EQ(KeyRows(), std::vector<std::string>{"Ctrl+T"});

    // Nothing reaches the manager before the caller installs the keys.
    EXPECT_EQ(manager->GetCurrentKeys().FindKey(Key(kCtrl, 'C'))->GetCommand(),
              static_cast<std::uint32_t>(kCmdEditCopy));
}

TEST_F(AccelDialogTest, ResetImportAndExportReplaceOnlyTheKeysBeingEdited) {
    dialog->KeyEdit()->PressKey('J', kAlt);
    dialog->OnAssign();
    dialog->OnReset();
    EXPECT_EQ(KeyRows(), std::vector<std::string>{"Ctrl+T"});
    EXPECT_EQ(dialog->GetAccelData().FindKey(Key(kAlt, 'J')), nullptr);

    // An imported command no menu names keeps its key, shown as unlisted.
    CoptAccelData file;
    file.AddCommand(65000)->AddKey(Key(kCtrl, 'Q'));
    file.AddCommand(kCmdTranslate)->AddKey(Key(kAlt, 'T'));
    ASSERT_TRUE(manager->WriteAccelFile(dir.File("import.acl"), &file));
    ASSERT_TRUE(dialog->ImportFrom(dir.File("import.acl")));
    EXPECT_EQ(KeyRows(), std::vector<std::string>{"Alt+T"});
    EXPECT_EQ(dialog->HolderText(Key(kCtrl, 'Q')),
              S("メニューに属していないコマンド\nコマンドID = 65000"));
    dir.Write("broken.acl", "not a key file");
    EXPECT_FALSE(dialog->ImportFrom(dir.File("broken.acl")));
    EXPECT_EQ(KeyRows(), std::vector<std::string>{"Alt+T"}) << "a failed import changes nothing";

    ASSERT_TRUE(dialog->ExportTo(dir.File("export.acl")));
    CoptAccelData back;
    ASSERT_TRUE(manager->ReadAccelFile(dir.File("export.acl"), &back));
    EXPECT_EQ(back.GetKeyTotal(), 2);
    EXPECT_FALSE(dialog->ExportTo(dir.File("missing/export.acl")));
    EXPECT_EQ(manager->GetCurrentKeys().FindCommand(65000), nullptr) << "the manager's keys stay";
}

// A member of the team's folder put a link at the export's name to a file of
// the user's: nothing is written through it, and the box names the file and
// says to choose another name or place.
TEST_F(AccelDialogTest, AnExportRefusedTellsTheFileAndWhatToDo) {
    dir.Write("mine.txt", "the user's own");
    const std::string team = dir.File("team");
    ASSERT_EQ(mkdir(team.c_str(), 0777), 0);
    ASSERT_EQ(chmod(team.c_str(), 0777), 0);
    const std::string target = team + "/export.acl";
    ASSERT_EQ(symlink(dir.File("mine.txt").c_str(), target.c_str()), 0);

    EXPECT_FALSE(dialog->ExportTo(target));
    EXPECT_EQ(dir.Read("mine.txt"), "the user's own");
    ASSERT_FALSE(asked.empty());
    const std::string told = asked.back().utf8_string();
    EXPECT_NE(told.find(target), std::string::npos) << told;
    EXPECT_NE(told.find("別の名前"), std::string::npos) << told;
}

// keys.acl in a team's folder, made a sparse terabyte by someone else: the
// import is refused before it is read, says why, and the keys stay.
TEST_F(AccelDialogTest, AnImportLargerThanAKeyFileCanBeIsRefusedWithItsSize) {
    const std::vector<std::string> before = KeyRows();
    const std::string path = dir.WriteSparse("keys.acl", uint64_t{1} << 40);
    EXPECT_FALSE(dialog->ImportFrom(path));
    EXPECT_EQ(KeyRows(), before);
    ASSERT_FALSE(asked.empty());
    const std::string told = asked.back().utf8_string();
    EXPECT_NE(told.find(path), std::string::npos) << told;
    EXPECT_NE(told.find("1,099,511,627,776"), std::string::npos) << told;
    EXPECT_NE(told.find("4,194,304"), std::string::npos) << told;
}

TEST_F(AccelDialogTest, TheKeyListShowsEveryKeyByMenu) {
    auto* list = new CoptAccelListDlg(dialog, dialog->GetAccelData(), manager->GetMenuData(),
                                      [](const wxString&, const wxString&, long) { return 0; });
    list->Show();
    Settle();
    ASSERT_EQ(list->List()->GetItemCount(), 5);
    EXPECT_EQ(list->List()->GetItemText(0, 0), "Ctrl+T");
    EXPECT_EQ(list->List()->GetItemText(0, 1), U("翻訳"));
    EXPECT_EQ(list->List()->GetItemText(4, 2), U("貼り付け"));
    const int width = list->List()->GetClientSize().GetWidth();
    EXPECT_EQ(list->List()->GetColumnWidth(0), width * 28 / 100);
    const int ink = testsupport::SaveWindowPicture(list, ShotPath("accel-list.png", dir.Folder()));
    EXPECT_GT(ink, 1000);
    list->Destroy();
}

// ---- The user's keys in the main window ----

class MainFrameKeysTest : public apptest::AppParamTree {};

TEST_F(MainFrameKeysTest, AUserKeyRunsItsCommandAndShowsInTheMenu) {
    UseShippedSettings();
    std::unique_ptr<CdataAppParam> app = InitParam();
    plat::SetProgramFolderOverride(TOLVANE_STAGE_DIR "/bin/");
    // The user's key file gives the translate toolbar's switch Ctrl+Alt+B.
    CquorinKeyboardShortcuts keys(app->GetUserPath());
    CoptAccelData user;
    user.AddCommand(kCmdViewTranslateBar)->AddKey(Key(kCtrl | kAlt, 'B'));
    ASSERT_TRUE(keys.Manager().WriteAccelFile(keys.Manager().GetUserAccelPath(), &user));
    EXPECT_EQ(keys.Start(), "");
    ASSERT_EQ(CquorinKeyboardShortcuts::Instance(), &keys);

    testsupport::FakeMainFrameOwner owner;
    owner.param = app.get();
    owner.direction = -1;
    auto* frame = new CquorinMainFrame(owner);
    ASSERT_TRUE(frame->CreateFrame());
    frame->Show();
    Settle();
    wxMenuBar* bar = frame->GetMenuBar();
    EXPECT_EQ(bar->FindItem(platwx::WxIdFromCommand(kCmdViewTranslateBar))->GetItemLabel(),
              U("翻訳ツールバー(&T)\tCtrl+Alt+B"));
    // Without a document the bar has no Save; Open stands in for a command
    // the user's file gives no key.
    wxMenuItem* open = bar->FindItem(platwx::WxIdFromCommand(kCmdFileOpen));
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->GetItemLabel(), U("開く(&O)...")) << "the user's file has no key for Open";
    EXPECT_NE(bar->FindItem(platwx::WxIdFromCommand(kCmdCustomizeKeys)), nullptr);

    auto barShown = [frame] {
        wxUpdateUIEvent state(platwx::WxIdFromCommand(kCmdViewTranslateBar));
        frame->ProcessWindowEvent(state);
        return state.GetChecked();
    };
    const bool before = barShown();
    wxKeyEvent press(wxEVT_CHAR_HOOK);
    press.m_keyCode = 'B';
    press.m_controlDown = true;
    press.m_altDown = true;
    press.SetEventObject(frame);
    frame->ProcessWindowEvent(press);
    Settle();
    EXPECT_NE(barShown(), before) << "the key ran the command";

    // A key that is not the user's does nothing here.
    wxKeyEvent other(wxEVT_CHAR_HOOK);
    other.m_keyCode = 'S';
    other.m_controlDown = true;
    other.SetEventObject(frame);
    other.Skip(false);
    frame->ProcessWindowEvent(other);
    EXPECT_TRUE(other.GetSkipped());

    frame->Destroy();
    Settle();
    plat::SetProgramFolderOverride("");
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    return testsupport::RunWithToolkit(argc, argv, [](int, char**) { return RUN_ALL_TESTS(); });
}
