// The main window's scripts, notifications and toolbar boxes under a display
// (the test starts Xvfb), with a real settings object and a recording
// stand-in for the application: a script the window waits for keeps the
// event loop running and ends every wait with its state cleared, the tray's
// stop ends a wait at once, closing is refused while a script runs, and a
// window that goes while a script is waited for leaves the wait safely; the
// toolbar boxes keep their lists by their rules, a notice the program sent
// itself does nothing, and the toolbars are drawn with their boxes; the code
// below the windows reaches the status line and the wait cursor.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/aui/auibar.h>
#include <wx/combobox.h>
#include <wx/filefn.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/progdlg.h>
#include <wx/settings.h>
#include <wx/statusbr.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "client/app/quorinAppCommandState.h"
#include "client/app/quorinBroadcastChannel.h"
#include "client/app/quorinSharedFiles.h"
#include "client/automation/quorinScriptState.h"
#include "client/modules/data/appParamFixture.h"
#include "client/modules/trm/fakeTrmHost.h"
#include "client/modules/trm/trmAccessManage.h"
#include "client/seams/quorinCommandIds.h"
#include "client/wx/app/eqivMainCtrlBar.h"
#include "client/wx/app/quorinDownloadRunWx.h"
#include "client/wx/app/quorinMainFrame.h"
#include "client/wx/app/quorinMainFrameNotify.h"
#include "client/wx/app/quorinScriptRun.h"
#include "client/wx/app/quorinStatusBarWx.h"
#include "client/wx/app/quorinTextWidths.h"
#include "client/wx/app/quorinToolbarCombos.h"
#include "client/wx/app/quorinToolbarPictures.h"
#include "client/wx/app/quorinToolkitAssert.h"
#include "client/wx/app/quorinToolkitLog.h"
#include "client/wx/app/trmMainCtrlBar.h"
#include "client/wx/messages/quorinMessageEvent.h"
#include "components/msgdesk/msgRecordingDisplay.h"
#include "components/msgdesk/traceApi.h"
#include "platform/codePage.h"
#include "platform/fileSystem.h"
#include "platform/uiStatus.h"
#include "platform/wx/commandIdWx.h"
#include "support/fakeMainFrameOwner.h"
#include "support/tempDir.h"
#include "support/windowPicture.h"
#include "support/windowTest.h"

namespace {

using FakeOwner = testsupport::FakeMainFrameOwner;

class MainFrameTest : public apptest::AppParamTree {
  protected:
    void SetUp() override {
        UseShippedSettings();
        app = InitParam();
        owner.param = app.get();
        // The script runner is staged beside the program.
        plat::SetProgramFolderOverride(TOLVANE_STAGE_DIR "/bin/");
        // The toolbar pictures are kept in the test's own cache folder.
        setenv("XDG_CACHE_HOME", (root + "cache").c_str(), 1);
        frame = MakeFrame();
    }
    void TearDown() override {
        if (frame != nullptr) {
            frame->Destroy();
        }
        Settle();
        plat::SetProgramFolderOverride("");
    }

    CquorinMainFrame* MakeFrame() {
        auto* made = new CquorinMainFrame(owner);
        EXPECT_TRUE(made->CreateFrame());
        made->MsgApi().SetDisplay(shown);
        made->Show();
        made->Bind(QUORIN_EVT_SCRIPT_END_NOTIFY, [this](CquorinMessageEvent& event) {
            ++scriptEnds;
            event.Skip();
        });
        return made;
    }
    static void Settle() {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
    }
    DfileScriptRun Script(const std::string& name, const std::string& body) {
        const std::string path = root + name;
        EXPECT_EQ(plat::ReplaceFileContents(path, body), 0);
        DfileScriptRun run;
        run.scriptPath = path;
        return run;
    }

    std::unique_ptr<CdataAppParam> app;
    FakeOwner owner;
    CquorinMainFrame* frame = nullptr;
    CmsgRecordingDisplay shown;
    int scriptEnds = 0;
};

TEST_F(MainFrameTest, AWaitedScriptGivesItsResultAndLeavesNoState) {
    CquorinScriptRun& scripts = frame->Scripts();
    // What a script left for the window is cleared when it ends.
    QuorinScriptState().fileDialogState = 1;
    // The wait keeps the events going: one posted before it runs inside it.
    bool served = false;
    wxTheApp->CallAfter([&served] { served = true; });
    EXPECT_FALSE(scripts.RunScript(0, Script("fails.sh", "exit 3\n"), true));
    EXPECT_TRUE(served);
    EXPECT_FALSE(scripts.IsScriptRunning());
    EXPECT_EQ(scripts.GetExitCode(), 3);
    Settle();
    EXPECT_EQ(scriptEnds, 1);
    EXPECT_EQ(QuorinScriptState().fileDialogState, 0);

    DfileScriptRun seen = Script("seen.sh", "printf '%s ' \"$@\" > \"$0.out\"\n");
    seen.docType = "New";
    seen.arguments = {"a b"};
    EXPECT_TRUE(scripts.RunScript(1, seen, true));
    std::string out;
    ASSERT_EQ(plat::ReadWholeFile(root + "seen.sh.out", &out), 0);
    EXPECT_EQ(out, "/ST:1 /PID:StdTolvane.App.18 /TK:JE /DT:New a b ");
    Settle();
    EXPECT_EQ(scriptEnds, 2);

    std::string description;
    EXPECT_EQ(scripts.Run(Script("missing-interpreter.rb", "exit 0\n"), &description) != 0,
              !wxFileExists("/usr/bin/ruby"));
    EXPECT_EQ(scripts.Run(Script("ok.sh", "exit 0\n"), &description), 0);
    EXPECT_EQ(scripts.Run(Script("bad.sh", "echo first >&2\necho no such thing >&2\nexit 4\n"),
                          &description),
              4);
    EXPECT_NE(description.find("4"), std::string::npos);
    // What the script wrote to its error output ends the description.
    EXPECT_TRUE(description.ends_with("\n\nfirst\nno such thing\n")) << description;
}

// The script's error output goes to a file of a name nobody could foresee:
// a link another user put in the shared temporary folder at a name of the
// program's process id leads no output to a file of the user's.
TEST_F(MainFrameTest, AScriptsErrorOutputIsNeverWrittenThroughAPlantedLink) {
    std::string temp;
    ASSERT_EQ(plat::GetTempFolder(&temp), 0);
    const std::string planted = temp + "tolvane-script-" + std::to_string(getpid()) + ".err";
    ASSERT_EQ(plat::ReplaceFileContents(root + "mine.txt", "mine"), 0);
    std::filesystem::create_symlink(root + "mine.txt", planted);
    std::string description;
    EXPECT_EQ(frame->Scripts().Run(Script("bad.sh", "echo oops >&2\nexit 4\n"), &description), 4);
    std::filesystem::remove(planted);
    EXPECT_TRUE(description.ends_with("\n\noops\n")) << description;
    std::string mine;
    ASSERT_EQ(plat::ReadWholeFile(root + "mine.txt", &mine), 0);
    EXPECT_EQ(mine, "mine");
}

// A script's error output is the script's to size: past the bound it is not
// read, and the user is told whose output, its size and the bound.
TEST_F(MainFrameTest, AScriptsErrorOutputPastItsBoundIsNotReadAndTheUserIsTold) {
    std::string description;
    EXPECT_EQ(frame->Scripts().Run(Script("loud.sh", "head -c 67108865 /dev/zero >&2\nexit 5\n"),
                                   &description),
              5);
    const std::vector<CmsgMessage> messages = shown.Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].style, static_cast<unsigned>(kMsgStyleCaution));
    const std::string told = messages[0].text;
    EXPECT_EQ(told.rfind(root + "loud.sh", 0), 0u) << told;
    EXPECT_NE(told.find("67,108,865"), std::string::npos) << told;
    EXPECT_NE(told.find("67,108,864"), std::string::npos) << told;
    // The failure itself is still described, without the output's lines.
    EXPECT_TRUE(description.ends_with(plat::Sjis(" で終了しました。"))) << description;
}

TEST_F(MainFrameTest, TheStopEndsTheWaitAtOnce) {
    CquorinScriptRun& scripts = frame->Scripts();
    shown.ScriptAnswers({kMsgAnswerNo});
    wxTheApp->CallAfter([this] {
        EXPECT_TRUE(frame->IsScriptRunning());
        // Closing asks whether to stop the script; No keeps both.
        EXPECT_FALSE(frame->Close());
        EXPECT_TRUE(frame->IsScriptRunning());
        wxCommandEvent stop(wxEVT_MENU, platwx::WxIdFromCommand(kCmdToolScriptEnd));
        frame->GetEventHandler()->ProcessEvent(stop);
    });
    const auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(scripts.RunScript(0, Script("long.sh", "sleep 30\n"), true));
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
    EXPECT_FALSE(scripts.IsScriptRunning());
    EXPECT_TRUE(scripts.GetCurrentScriptPath().empty());
    const std::vector<CmsgMessage> messages = shown.Messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_NE(plat::Utf8FromSjis(messages[0].text).find("long.sh を実行中です。"),
              std::string::npos);
    EXPECT_EQ(plat::Utf8FromSjis(messages[1].text).rfind("スクリプトの実行を中断しました。", 0),
              0u);
    Settle();
    EXPECT_EQ(scriptEnds, 1);
}

// A sed step a client waits for shows the script bar without a script the
// program started; the stop command and the bar's Escape stop the step, and
// leave the script tray alone.
TEST_F(MainFrameTest, AScriptsSedStepShowsTheBarAndTheStopStopsIt) {
    frame->ShowScriptStep(true);
    Settle();
    wxWindow* button = wxWindow::FindWindowByLabel(wxString::FromUTF8("スクリプトの中止"), frame);
    ASSERT_NE(button, nullptr);
    wxWindow* bar = button->GetParent();
    EXPECT_TRUE(bar->IsShownOnScreen());
    wxCommandEvent stop(wxEVT_MENU, platwx::WxIdFromCommand(kCmdToolScriptEnd));
    frame->GetEventHandler()->ProcessEvent(stop);
    EXPECT_EQ(owner.scriptStepStops, 1);
    EXPECT_TRUE(shown.Messages().empty());
    wxKeyEvent escape(wxEVT_CHAR_HOOK);
    escape.m_keyCode = WXK_ESCAPE;
    bar->GetEventHandler()->ProcessEvent(escape);
    EXPECT_EQ(owner.scriptStepStops, 2);
    frame->ShowScriptStep(false);
    Settle();
    EXPECT_FALSE(bar->IsShownOnScreen());
}

TEST_F(MainFrameTest, AWindowThatGoesWhileItsScriptIsWaitedForEndsTheWait) {
    CquorinScriptRun& scripts = frame->Scripts();
    wxTheApp->CallAfter([this] {
        frame->Destroy();
        frame = nullptr;
    });
    std::string description;
    EXPECT_EQ(scripts.Run(Script("long.sh", "sleep 30\n"), &description), -1);
    EXPECT_FALSE(description.empty());
}

wxComboBox* Box(wxWindow* frame, int id) {
    return dynamic_cast<wxComboBox*>(frame->FindWindow(id));
}

std::vector<std::string> Labels(const wxMenu& menu) {
    std::vector<std::string> labels;
    for (const wxMenuItem* item : menu.GetMenuItems()) {
        labels.push_back(item->IsSeparator() ? "-" : item->GetItemLabel().utf8_string());
    }
    return labels;
}

TEST_F(MainFrameTest, KeywordBoxesTakeEachKeywordOnceAndAnEmptyEnterDoesNothing) {
    wxComboBox* memory = Box(frame, 6700);
    wxComboBox* web = Box(frame, 6564);
    ASSERT_NE(memory, nullptr);
    ASSERT_NE(web, nullptr);
    frame->AddTmKeyword("memory");
    frame->AddTmKeyword("MEMORY");
    frame->AddTmKeyword("search");
    ASSERT_EQ(memory->GetCount(), 2u);
    EXPECT_EQ(memory->GetString(0), "search");
    EXPECT_EQ(memory->GetString(1), "memory");

    const size_t before = app->WebSearch().keywords.size();
    web->ChangeValue("");
    wxCommandEvent enter(wxEVT_TEXT_ENTER, web->GetId());
    enter.SetEventObject(web);
    web->GetEventHandler()->ProcessEvent(enter);
    EXPECT_EQ(app->WebSearch().keywords.size(), before);
    EXPECT_TRUE(frame->GetWebSearchKeyword().empty());

    app->WebSearch().historyKeyword = 1;
    frame->SetWebSearchKeyword(plat::Sjis("翻訳"));
    frame->SetWebSearchKeyword(plat::Sjis("翻訳"));
    EXPECT_EQ(web->FindString(wxString::FromUTF8("翻訳")), 0);
    EXPECT_EQ(web->GetCount(), static_cast<unsigned>(before) + 1);
    EXPECT_EQ(plat::Utf8FromSjis(frame->GetWebSearchKeyword()), "翻訳");
}

TEST_F(MainFrameTest, TheStyleBoxSelectsTheStyleOfExactlyThatName) {
    CdataStyleInfoList& styles = app->GetStyleList();
    styles.RemoveAll();
    styles.Add("Manual", 0, 1);
    styles.Add("Man", 0, 1);
    styles.Add("Letter", 1, 1);
    frame->FillStyleCombo("Man", 0);
    wxComboBox* style = Box(frame, platwx::WxIdFromCommand(kCmdStyleCombo));
    ASSERT_NE(style, nullptr);
    ASSERT_EQ(style->GetCount(), 2u);
    EXPECT_EQ(style->GetStringSelection(), "Man");
    frame->EnableStyleCombo(false);
    EXPECT_EQ(style->GetCount(), 0u);
    EXPECT_FALSE(style->IsEnabled());
}

TEST_F(MainFrameTest, DropDownsAndTheHistoryMenuListTheSettings) {
    app->WebSearch().pageNames = {"news", "dictionary"};
    app->WebSearch().pageUrls = {"https://news.example", "https://dict.example"};
    app->WebSearch().engineNames = {"alpha", "beta"};
    app->WebSearch().engineIndex = 1;
    std::unique_ptr<wxMenu> pages(CquorinToolbarCombos::MakeMenu(WebPagesDropDown(*app)));
    EXPECT_EQ(Labels(*pages),
              (std::vector<std::string>{"news", "dictionary", "-", "URLを開く(&U)..."}));
    std::unique_ptr<wxMenu> engines(CquorinToolbarCombos::MakeMenu(SearchEnginesDropDown(*app)));
    ASSERT_EQ(engines->GetMenuItemCount(), 2u);
    EXPECT_FALSE(engines->FindItemByPosition(0)->IsChecked());
    EXPECT_TRUE(engines->FindItemByPosition(1)->IsChecked());

    // An engine chosen from the drop-down becomes the current one.
    wxCommandEvent choose(wxEVT_MENU, platwx::WxIdFromCommand(37220));
    frame->GetEventHandler()->ProcessEvent(choose);
    EXPECT_EQ(app->WebSearch().engineIndex, 0);

    wxMenu history;
    history.Append(wxID_ANY, "keep");
    history.Append(platwx::WxIdFromCommand(37200), "(&1) old");
    frame->Combos().FillHistoryMenu(&history);
    EXPECT_EQ(Labels(history), (std::vector<std::string>{"keep", "(&1) news", "(&2) dictionary"}));
}

// The menu bars of the document directions and the panes the window starts
// without are made when first wanted, showing what they would have shown
// had they been made at the start.
TEST_F(MainFrameTest, MenusAndPanesMadeWhenFirstWantedShowWhatCameBefore) {
    owner.direction = -1;
    Settle();
    frame->AddRecentFile("/tmp/first.txt");
    wxMenuBar* withoutDocument = frame->GetMenuBar();
    owner.direction = 1;
    Settle();
    wxMenuBar* japaneseEnglish = frame->GetMenuBar();
    ASSERT_NE(japaneseEnglish, withoutDocument);
    const wxMenuItem* recent = japaneseEnglish->FindItem(platwx::WxIdFromCommand(kCmdMruFirst));
    ASSERT_NE(recent, nullptr);
    EXPECT_NE(recent->GetItemLabelText().utf8_string().find("first.txt"), std::string::npos);
    // Every recent file is named by its whole path, also one in the folder
    // of the newest.
    frame->AddRecentFile("/tmp/other/second.txt");
    frame->AddRecentFile("/tmp/other/third.txt");
    Settle();
    for (int i = 0; i < 3; ++i) {
        const wxMenuItem* item =
            frame->GetMenuBar()->FindItem(platwx::WxIdFromCommand(kCmdMruFirst) + i);
        ASSERT_NE(item, nullptr) << i;
        EXPECT_NE(item->GetItemLabelText().utf8_string().find("/tmp/"), std::string::npos)
            << item->GetItemLabelText().utf8_string();
    }

    CeqivMainCtrlBar* bar = frame->GetEquivBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->IsShown());
    EXPECT_FALSE(bar->Pane().HasWindows());
    // A look-up while the pane is hidden is there when it is shown.
    bar->Pane().SetLookupRows(plat::Sjis("語"),
                              {{plat::Sjis("word"), plat::Sjis("名詞"), plat::Sjis("語")}});
    EXPECT_FALSE(bar->IsShown());
    frame->ShowEquivPane();
    Settle();
    EXPECT_TRUE(bar->IsShown());
    EXPECT_EQ(bar->Pane().GetLookupList()->GetItemCount(), 1);
}

TEST_F(MainFrameTest, ANoticeTheProgramSentItselfIsAnsweredTwoAndDoesNothing) {
    const intptr_t self = static_cast<intptr_t>(quorin::CquorinBroadcastChannel::SelfId());
    EXPECT_EQ(SendQuorinMessage(*frame, EquorinMessage::kCloseAllUserDict, 0, self), 2);
    EXPECT_FALSE(frame->Notify().AreDictionariesClosed());
    EXPECT_EQ(SendQuorinMessage(*frame, EquorinMessage::kCloseAllUserDict, 0, self + 1), 0);
    EXPECT_TRUE(frame->Notify().AreDictionariesClosed());
    // The next activation checks the dictionaries again.
    wxActivateEvent activate(wxEVT_ACTIVATE, true);
    frame->GetEventHandler()->ProcessEvent(activate);
    EXPECT_FALSE(frame->Notify().AreDictionariesClosed());
}

TEST_F(MainFrameTest, TheToolbarsShowTheirBoxes) {
    app->WebSearch().historyKeyword = 1;
    frame->AddTmKeyword(plat::Sjis("翻訳メモリ"));
    frame->SetWebSearchKeyword(plat::Sjis("訳語"));
    CdataStyleInfoList& styles = app->GetStyleList();
    styles.RemoveAll();
    styles.Add(plat::Sjis("標準"), 0, 1);
    frame->FillStyleCombo(plat::Sjis("標準"), 0);
    frame->SetSize(1100, 500);
    for (int i = 0; i < 20; ++i) {
        Settle();
        wxYield();
    }
    const char* shot = std::getenv("TOLVANE_SHOT");
    const int ink = testsupport::SaveWindowPicture(
        frame, shot != nullptr ? shot : (root + "main-frame-toolbars.png"));
    EXPECT_GT(ink, 2000);
}

// Commands reach the frame by the toolkit's id (menus, toolbars) and by the
// program's own (what a document's windows leave unhandled); the toolbars'
// boxes are windows, which the frame's command states never disable.
TEST_F(MainFrameTest, CommandsArriveByEitherIdAndTheToolbarBoxesStayEnabled) {
    wxMenu* viewMenu = frame->GetMenuBar()->GetMenu(2);
    auto shown = [&] {
        wxUpdateUIEvent state(platwx::WxIdFromCommand(kCmdViewTmBar));
        state.SetEventObject(viewMenu);
        frame->ProcessWindowEvent(state);
        return state.GetChecked();
    };
    const bool before = shown();
    wxCommandEvent byToolkitId(wxEVT_MENU, platwx::WxIdFromCommand(kCmdViewTmBar));
    frame->ProcessWindowEvent(byToolkitId);
    EXPECT_NE(shown(), before);
    wxCommandEvent byDesignId(wxEVT_MENU, kCmdViewTmBar);
    frame->ProcessWindowEvent(byDesignId);
    EXPECT_EQ(shown(), before);

    for (int i = 0; i < 5; ++i) {
        Settle();
        frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    }
    std::vector<wxWindow*> windows{frame};
    int boxes = 0;
    while (!windows.empty()) {
        wxWindow* window = windows.back();
        windows.pop_back();
        for (wxWindow* child : window->GetChildren()) {
            windows.push_back(child);
        }
        auto* box = dynamic_cast<wxComboBox*>(window);
        if (box != nullptr && (box->GetWindowStyle() & wxCB_READONLY) == 0) {
            ++boxes;
            EXPECT_TRUE(box->IsThisEnabled()) << box->GetToolTipText();
        }
    }
    EXPECT_EQ(boxes, 2) << "the memory's and the web search's keyword boxes";
}

// The toolbar's 中止 acts on its press, also on a press that GTK reports as a
// double click because another came just before at the same place: the stop
// must not wait for the release.
TEST_F(MainFrameTest, TheStopButtonActsOnEveryPress) {
    frame->SetSize(1100, 500);
    for (int i = 0; i < 5; ++i) {
        Settle();
        wxYield();
    }
    const int id = platwx::WxIdFromCommand(kCmdTranslateStop);
    wxAuiToolBar* bar = nullptr;
    for (wxWindow* child : frame->GetChildren()) {
        if (auto* candidate = dynamic_cast<wxAuiToolBar*>(child);
            candidate != nullptr && candidate->FindTool(id) != nullptr) {
            bar = candidate;
        }
    }
    ASSERT_NE(bar, nullptr);
    int commands = 0;
    bar->Bind(
        wxEVT_MENU, [&](wxCommandEvent&) { ++commands; }, id);
    const wxRect tool = bar->GetToolRect(id);
    for (const wxEventType press : {wxEVT_LEFT_DOWN, wxEVT_LEFT_DCLICK}) {
        commands = 0;
        bar->EnableTool(id, true);
        wxMouseEvent event(press);
        event.m_x = tool.x + tool.width / 2;
        event.m_y = tool.y + tool.height / 2;
        event.SetEventObject(bar);
        bar->GetEventHandler()->ProcessEvent(event);
        EXPECT_EQ(commands, 1) << (press == wxEVT_LEFT_DOWN ? "a press" : "a double click");
    }
}

// GTK updates a menu's items as it opens: the menu open now follows a change
// made afterwards, and a closed one is left alone until it opens again.
TEST_F(MainFrameTest, AnOpenMenuFollowsWhatChangesWhileItIsOpen) {
    // The first idle pass puts up the menu bar the window wants.
    Settle();
    wxMenuBar* bar = frame->GetMenuBar();
    wxMenuItem* item = bar->FindItem(platwx::WxIdFromCommand(kCmdViewTmBar));
    ASSERT_NE(item, nullptr);
    wxMenu* menu = item->GetMenu();
    while (menu->GetParent() != nullptr) {
        menu = menu->GetParent();
    }
    auto toggle = [&] {
        wxCommandEvent chosen(wxEVT_MENU, platwx::WxIdFromCommand(kCmdViewTmBar));
        frame->ProcessWindowEvent(chosen);
        Settle();
    };
    auto menuEvent = [&](wxEventType type) {
        wxMenuEvent event(type, 0, menu);
        event.SetEventObject(frame);
        frame->ProcessWindowEvent(event);
    };

    menuEvent(wxEVT_MENU_OPEN);
    const bool opened = item->IsChecked();
    toggle();
    EXPECT_NE(item->IsChecked(), opened) << "the open menu did not follow";
    menuEvent(wxEVT_MENU_CLOSE);
    toggle();
    EXPECT_NE(item->IsChecked(), opened) << "a closed menu is updated as it opens";
    menuEvent(wxEVT_MENU_OPEN);
    EXPECT_EQ(item->IsChecked(), opened);
}

// A status message belongs to the action that made it: the next command
// the user gives clears it; a command the program posts to itself does not.
TEST_F(MainFrameTest, AUserCommandClearsTheMessageOfTheOneBefore) {
    frame->SetStatusText("saved", 0);
    wxCommandEvent posted(wxEVT_MENU, platwx::WxIdFromCommand(kCmdViewTmBar));
    frame->ProcessWindowEvent(posted);
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0), "saved");
    wxCommandEvent chosen(wxEVT_MENU, platwx::WxIdFromCommand(kCmdViewTmBar));
    chosen.SetEventObject(frame->GetMenuBar()->GetMenu(2));
    frame->ProcessWindowEvent(chosen);
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0), "");
}

// A message is drawn as it is set, before whatever the program does next;
// the panes kept up to date while idle wait for the window's next paint, so
// that setting them does not draw the whole window on the spot.
TEST_F(MainFrameTest, IdlePanesAreDrawnWithTheNextPaintAndMessagesAtOnce) {
    auto* bar = dynamic_cast<CquorinStatusBarWx*>(frame->GetStatusBar());
    ASSERT_NE(bar, nullptr);
    int paints = 0;
    bar->Bind(wxEVT_PAINT, [&paints](wxPaintEvent& event) {
        ++paints;
        event.Skip();
    });
    const auto paintedWithin = [&paints](int before) {
        for (int waited = 0; paints == before && waited < 5000; waited += 5) {
            wxYield();
            wxMilliSleep(5);
        }
        return paints > before;
    };
    bar->Refresh();
    ASSERT_TRUE(paintedWithin(0)) << "the bar is never drawn";
    Settle();

    int before = paints;
    bar->SetTextAtNextPaint("SCRL", 7);
    EXPECT_EQ(bar->GetStatusText(7), "SCRL");
    EXPECT_EQ(paints, before);
    EXPECT_TRUE(paintedWithin(before));

    // The same text again asks for no paint.
    before = paints;
    bar->SetTextAtNextPaint("SCRL", 7);
    wxYield();
    EXPECT_EQ(paints, before);

    before = paints;
    frame->SetStatusText("saving", 0);
    EXPECT_GT(paints, before);
    EXPECT_EQ(bar->GetStatusText(0), "saving");
}

// The code below the windows reaches the main window's message field and
// its wait cursor, from any thread; the cursor's levels balance, a stray end
// changes nothing, and a level an operation left open ends with the window.
TEST_F(MainFrameTest, StatusTextAndWaitCursorOfTheCodeBelowReachTheWindow) {
    plat::UiStatus* status = plat::GetUiStatus();
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(owner.commands.status, status);

    status->StatusText(plat::Sjis("翻訳開始"));
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0), wxString::FromUTF8("翻訳開始"));
    std::thread([status] { status->StatusText("worker"); }).join();
    Settle();
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0), "worker");

    // Begun while no window is shown: counted, nothing to end but the count,
    // also when the window shows before its end.
    frame->Hide();
    status->WaitCursor(1);
    EXPECT_FALSE(wxIsBusy());
    frame->Show();
    status->WaitCursor(1);
    EXPECT_TRUE(wxIsBusy());
    status->WaitCursor(-1);
    EXPECT_FALSE(wxIsBusy());
    status->WaitCursor(-1);
    EXPECT_FALSE(wxIsBusy());

    status->WaitCursor(1);
    status->WaitCursor(1);
    status->WaitCursor(-1);
    EXPECT_TRUE(wxIsBusy());
    status->WaitCursor(-1);
    EXPECT_FALSE(wxIsBusy());
    status->WaitCursor(-1);
    EXPECT_FALSE(wxIsBusy());
    status->WaitCursor(1);
    EXPECT_TRUE(wxIsBusy());
    // A worker's calls still queued when the window closes are dropped.
    std::thread([status] {
        status->WaitCursor(1);
        status->StatusText("late");
    }).join();
    EXPECT_TRUE(frame->Close());
    EXPECT_FALSE(wxIsBusy());
    EXPECT_EQ(plat::GetUiStatus(), nullptr);
    EXPECT_EQ(owner.commands.status, nullptr);
    Settle();
    EXPECT_FALSE(wxIsBusy());
    frame = nullptr;
}

// A failed assertion of the toolkit is a line in the trace; the program
// goes on, and no dialog offers to stop it.
TEST(ToolkitAssertion, IsTracedAndTheProgramGoesOn) {
    testsupport::TempDir logs;
    ASSERT_EQ(CtraceApi::StartLogFile(logs.Path().string()), 0);
    const wxAssertHandler_t previous = wxSetAssertHandler(TraceToolkitAssertion);
    wxFAIL_MSG("invalid itemid value");
    wxSetAssertHandler(previous);
    const std::string path = CtraceApi::GetLogFilePath();
    CtraceApi::StopLogFile();
    std::string trace;
    ASSERT_EQ(plat::ReadWholeFile(path, &trace), 0);
    EXPECT_NE(trace.find("invalid itemid value"), std::string::npos) << trace;
}

// The toolkit's debug notes go to the trace and nowhere else; its other
// messages reach the log target that took them before.
TEST(ToolkitLog, DebugNotesAreTracedAndOtherMessagesPassOn) {
    class Kept : public wxLog {
      public:
        explicit Kept(std::vector<wxString>& into) : into_(into) {}

      protected:
        void DoLogRecord(wxLogLevel, const wxString& msg, const wxLogRecordInfo&) override {
            into_.push_back(msg);
        }

      private:
        std::vector<wxString>& into_;
    };
    testsupport::TempDir logs;
    ASSERT_EQ(CtraceApi::StartLogFile(logs.Path().string()), 0);
    std::vector<wxString> passed;
    CquorinToolkitLog log(std::make_unique<Kept>(passed));
    const wxLogRecordInfo info;
    log.LogRecord(wxLOG_Debug, "window lost focus even though it didn't have it", info);
    log.LogRecord(wxLOG_Trace, "focus out", info);
    log.LogRecord(wxLOG_Error, "the file cannot be read", info);
    const std::string path = CtraceApi::GetLogFilePath();
    CtraceApi::StopLogFile();
    std::string trace;
    ASSERT_EQ(plat::ReadWholeFile(path, &trace), 0);
    EXPECT_NE(trace.find("lost focus even though"), std::string::npos) << trace;
    EXPECT_NE(trace.find("focus out"), std::string::npos) << trace;
    EXPECT_EQ(trace.find("cannot be read"), std::string::npos) << trace;
    EXPECT_EQ(passed, std::vector<wxString>{"the file cannot be read"});
}

// Presses the stop button of the progress dialog once one shows.
class StopPresser : public wxTimer {
  public:
    void Notify() override {
        for (wxWindow* top : wxTopLevelWindows) {
            auto* dialog = dynamic_cast<wxProgressDialog*>(top);
            if (dialog != nullptr && dialog->IsShown() && !pressed) {
                pressed = true;
                wxCommandEvent press(wxEVT_BUTTON, wxID_CANCEL);
                dialog->GetEventHandler()->ProcessEvent(press);
            }
        }
    }
    bool pressed = false;
};

// The shared files' copy runs on a worker while the window serves its
// events; the progress dialog shows once the copy reports a file, and its
// stop button stops the copy before its next file.
TEST_F(MainFrameTest, TheSharedDownloadCopiesOnAWorkerThatItsDialogStops) {
    CquorinDownloadProgress progress;
    std::thread::id copyThread;
    const auto copy = [&] {
        copyThread = std::this_thread::get_id();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (progress.Report(1, 3)) {
            if (std::chrono::steady_clock::now() > deadline) {
                return -2;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return -1;
    };
    StopPresser presser;
    presser.Start(50);
    EXPECT_EQ(RunSharedDownload(frame, copy, progress), -1) << "-2: the stop never came";
    presser.Stop();
    EXPECT_TRUE(presser.pressed);
    EXPECT_TRUE(progress.IsStopped());
    EXPECT_NE(copyThread, std::this_thread::get_id());
    for (wxWindow* top : wxTopLevelWindows) {
        EXPECT_EQ(dynamic_cast<wxProgressDialog*>(top), nullptr) << "the dialog went with the copy";
    }
}

std::string PicturePixels(const wxBitmap& bitmap) {
    wxImage image = bitmap.ConvertToImage();
    std::string pixels(reinterpret_cast<const char*>(image.GetData()),
                       static_cast<size_t>(image.GetWidth() * image.GetHeight() * 3));
    if (image.HasAlpha()) {
        pixels.append(reinterpret_cast<const char*>(image.GetAlpha()),
                      static_cast<size_t>(image.GetWidth() * image.GetHeight()));
    }
    return pixels;
}

// The toolbar pictures of one start are shown by the next from the kept
// file, and a kept picture that no longer matches what the theme draws is
// replaced on its bar and in the file.
TEST_F(MainFrameTest, ToolbarPicturesAreKeptAndAChangedOneIsPutRight) {
    const std::string file = root + "cache/tolvane/toolbar-pictures";
    auto* bar = new wxAuiToolBar(frame);
    const wxString cutLabel = wxString::FromUTF8("切り取り");
    auto addBoth = [&](CquorinToolbarPictures& pictures) {
        bar->ClearTools();
        wxBitmap cut = pictures.Picture(*bar, 101, "edit-cut", cutLabel);
        wxBitmap text = pictures.Picture(*bar, 102, nullptr, "EJ");
        bar->AddTool(101, cutLabel, cut);
        bar->AddTool(102, "EJ", text);
        return std::make_pair(PicturePixels(cut), PicturePixels(text));
    };
    CquorinToolbarPictures first(*frame, file);
    const auto made = addBoth(first);
    // A window closed before its check keeps what it made.
    first.Keep();
    std::string kept;
    ASSERT_EQ(plat::ReadWholeFile(file, &kept), 0);

    CquorinToolbarPictures second(*frame, file);
    EXPECT_EQ(addBoth(second), made);
    EXPECT_EQ(second.Check(), 0);

    // As if the icon theme had changed since the file was kept.
    const std::string fingerprint = CquorinToolbarPictures::Fingerprint(
        frame->GetFont(), wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT),
        frame->GetContentScaleFactor());
    std::map<std::string, CquorinToolbarPictures::Dkept> pictures;
    ASSERT_TRUE(CquorinToolbarPictures::Parse(kept, fingerprint, &pictures));
    ASSERT_EQ(pictures.size(), 2u);
    std::string& cutPixels = pictures["icon:edit-cut"].rgba;
    std::fill(cutPixels.begin(), cutPixels.end(), '\x7f');
    ASSERT_EQ(
        plat::ReplaceFileContents(file, CquorinToolbarPictures::Serialize(fingerprint, pictures)),
        0);
    CquorinToolbarPictures third(*frame, file);
    const auto shown = addBoth(third);
    EXPECT_NE(shown.first, made.first);
    EXPECT_EQ(shown.second, made.second);
    EXPECT_EQ(third.Check(), 1);
    EXPECT_EQ(PicturePixels(bar->FindTool(101)->GetBitmapFor(bar)), made.first);
    std::string rewritten;
    ASSERT_EQ(plat::ReadWholeFile(file, &rewritten), 0);
    EXPECT_EQ(rewritten, kept);
}

// A kept file is used only whole and for the same fingerprint.
TEST(ToolbarPicturesFile, OnlyAWholeFileOfTheSameFingerprintIsRead) {
    std::map<std::string, CquorinToolbarPictures::Dkept> pictures;
    pictures["icon:a"] = {2, 1, std::string(8, 'x')};
    pictures["text:EJ"] = {1, 1, "abcd"};
    const std::string bytes = CquorinToolbarPictures::Serialize("font|#000000|1", pictures);
    std::map<std::string, CquorinToolbarPictures::Dkept> read;
    ASSERT_TRUE(CquorinToolbarPictures::Parse(bytes, "font|#000000|1", &read));
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read["icon:a"].width, 2);
    EXPECT_EQ(read["text:EJ"].rgba, "abcd");

    std::string hugeSide = CquorinToolbarPictures::Serialize("f", {{"a", {1, 1, "abcd"}}});
    // The height's second byte: 32,513 rows.
    hugeSide[hugeSide.size() - 7] = '\x7f';
    struct Drefused {
        const char* what;
        std::string bytes;
        const char* fingerprint;
    };
    const Drefused refused[] = {
        {"other fingerprint", bytes, "font|#000000|2"},
        {"cut short", bytes.substr(0, bytes.size() - 1), "font|#000000|1"},
        {"trailing bytes", bytes + "x", "font|#000000|1"},
        {"no header", bytes.substr(1), "font|#000000|1"},
        {"side too large", hugeSide, "f"},
    };
    for (const Drefused& row : refused) {
        read.clear();
        EXPECT_FALSE(CquorinToolbarPictures::Parse(row.bytes, row.fingerprint, &read)) << row.what;
        EXPECT_TRUE(read.empty()) << row.what;
    }
}

// The memory pane's bar holds one result list: the memory library's, or an
// empty one of the bar's own where there is no library.
TEST_F(MainFrameTest, MemoryBarHoldsOneResultList) {
    auto* alone = new CtrmMainCtrlBar;
    ASSERT_TRUE(alone->Create(frame, wxID_ANY, nullptr));
    EXPECT_EQ(alone->GetChildren().size(), 1u);

    testsupport::TempDir dir;
    dir.Write("t.ini", "[TRANSMEM]\n");
    FakeTrmHost host;
    CtrmAccessManage manage(host);
    ASSERT_EQ(manage.Load("Company", dir.File("t.ini"), "/common/", dir.Folder(),
                          std::string(TOLVANE_STAGE_DIR) + "/bin/pellum400.so"),
              0);
    auto* bar = new CtrmMainCtrlBar;
    ASSERT_TRUE(bar->Create(frame, wxID_ANY, &manage));
    EXPECT_EQ(bar->GetChildren().size(), 1u);
    bar->Destroy();
    alone->Destroy();
    Settle();
}

// The widths measured at one start size the next start's parts from the
// kept file, and a kept width the font no longer gives is measured again,
// reported and put right in the file.
TEST_F(MainFrameTest, TextWidthsAreKeptAndAChangedOneIsPutRight) {
    const std::string file = root + "cache/tolvane/text-widths";
    const wxString cap = "CAP";
    const wxString side = wxString::FromUTF8("原文xxxxxx:xxxxx");
    const int capWidth = frame->GetTextExtent(cap).x;
    const int sideWidth = frame->GetTextExtent(side).x;
    CquorinTextWidths first(*frame, file);
    EXPECT_EQ(first.Width(cap), capWidth);
    EXPECT_EQ(first.Width(side), sideWidth);
    // A window closed before its check keeps what it measured.
    first.Keep();
    std::string kept;
    ASSERT_EQ(plat::ReadWholeFile(file, &kept), 0);

    CquorinTextWidths second(*frame, file);
    EXPECT_EQ(second.Width(cap), capWidth);
    EXPECT_EQ(second.Width(side), sideWidth);
    EXPECT_FALSE(second.Check());

    // As if the font had drawn otherwise when the file was kept.
    const std::string fingerprint =
        CquorinTextWidths::Fingerprint(frame->GetFont(), frame->GetContentScaleFactor());
    std::map<std::string, int> widths;
    ASSERT_TRUE(CquorinTextWidths::Parse(kept, fingerprint, &widths));
    ASSERT_EQ(widths.size(), 2u);
    widths["CAP"] += 7;
    ASSERT_EQ(plat::ReplaceFileContents(file, CquorinTextWidths::Serialize(fingerprint, widths)),
              0);
    CquorinTextWidths third(*frame, file);
    EXPECT_EQ(third.Width(cap), capWidth + 7);
    EXPECT_EQ(third.Width(side), sideWidth);
    EXPECT_TRUE(third.Check());
    std::string rewritten;
    ASSERT_EQ(plat::ReadWholeFile(file, &rewritten), 0);
    EXPECT_EQ(rewritten, kept);
}

// A kept widths file is used only whole and for the same fingerprint.
TEST(TextWidthsFile, OnlyAWholeFileOfTheSameFingerprintIsRead) {
    const std::map<std::string, int> widths = {{"CAP", 31}, {"原文 x", 120}};
    const std::string bytes = CquorinTextWidths::Serialize("Sans 10|1", widths);
    std::map<std::string, int> read;
    ASSERT_TRUE(CquorinTextWidths::Parse(bytes, "Sans 10|1", &read));
    EXPECT_EQ(read, widths);

    const std::string header = "tolvane text widths 1\nf\n";
    struct Drefused {
        const char* what;
        std::string bytes;
        const char* fingerprint;
    };
    const Drefused refused[] = {
        {"other fingerprint", bytes, "Sans 10|2"},
        {"cut short", bytes.substr(0, bytes.size() - 1), "Sans 10|1"},
        {"no header", bytes.substr(1), "Sans 10|1"},
        {"no width", header + "CAP\n", "f"},
        {"no text", header + "31\n", "f"},
        {"width too large", header + "100001 CAP\n", "f"},
        {"negative width", header + "-3 CAP\n", "f"},
    };
    for (const Drefused& row : refused) {
        read.clear();
        EXPECT_FALSE(CquorinTextWidths::Parse(row.bytes, row.fingerprint, &read)) << row.what;
        EXPECT_TRUE(read.empty()) << row.what;
    }
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    return testsupport::RunWithToolkit(argc, argv, [](int, char**) { return RUN_ALL_TESTS(); });
}
