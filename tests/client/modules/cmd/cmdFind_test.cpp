// The find commands over a real pane core, reached through the frame, view
// and pane seams, with a recording dialog host.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/modules/cmd/cmdFixture.h"
#include "client/modules/cmd/find/cmdFind.h"
#include "client/modules/data/appParam/dataAppParam.h"
#include "client/modules/find/findSearchState.h"
#include "client/modules/find/unknownWordEngine.h"
#include "client/seams/quorinCommandIds.h"
#include "components/msgdesk/msgRecordingDisplay.h"
#include "platform/codePage.h"
#include "support/fakeQuorinAppServices.h"
#include "support/fakeQuorinFrames.h"
#include "support/fakeQuorinMainFrameServices.h"
#include "support/recordingFindDialogHost.h"
#include "support/recordingWebWindows.h"

namespace {

// Two sentences with abc in the source of the first and in the translation of the second, and qux
// as the only word the engine does not know. The dialogs are replaced by a host that writes each
// call down as text.
class CmdFind : public CmdTest {
  protected:
    void SetUp() override {
        CmdTest::SetUp();
        Add("abc def abc", "xyz");
        Add("qux", "abc");
        Show();
        frame.tranKind = 1;
        frame.engine = &engine;
        services.findDialogs = &host;
        engine.unknown = {"qux"};
    }
    // The search strings and flags are static and shared by the whole program, so what one test
    // leaves there would change the next.
    void TearDown() override {
        CfindSearchState::Strings(1).clear();
        CfindSearchState::Flags(1) = CfindSearchState::kDefaultFlags;
    }
    // A new command for each run, so a repeated find can go on only from the selection kept by the
    // pane.
    int Run(int id) {
        CcmdFind command(Context());
        return command.Execute(id);
    }
    // Writes the selection as sentence:start-end, such as 1:8-11. The sentence of the end is left
    // out, which is enough for matches within one sentence.
    std::string Sel() {
        const nstore::Selection selection = pane->GetSelection();
        return std::to_string(selection.start.sentence) + ":" +
               std::to_string(selection.start.offset) + "-" + std::to_string(selection.end.offset);
    }

    UnknownWordEngine engine;
    testsupport::RecordingFindDialogHost host;
    CmsgRecordingDisplay shown;
    // Holds a reference to the display above, so it has to be declared after it.
    CmsgApi shownApi{shown};
};

TEST_F(CmdFind, WebSearchTakesTheSelectionElseTheToolbarKeyword) {
    app.appParam = &appParam;
    mainFrame.msgApi = &shownApi;
    testsupport::RecordingWebWindows web;
    services.web = &web;
    // The engine lists run in parallel and engineIndex picks one entry from each. Index 1 gives
    // the second name, both of its addresses and its encoding.
    DdataWebSearchInfo& search = appParam.WebSearch();
    search.engineNames = {"one", "two"};
    search.engineUrl1 = {"https://one.example/", "https://two.example/"};
    search.engineUrl2 = {"https://one.example/s?q=", "https://two.example/find?k="};
    search.engineEncodings = {0, 1};
    search.engineIndex = 1;
    search.historyKeyword = 1;

    // Nothing selected and an empty box: nothing happens.
    EXPECT_EQ(Run(kCmdWebSearch), kCmdDone);
    EXPECT_TRUE(web.calls.empty());

    // The search opens in a web window of the program, not in the desktop's
    // browser.
    pane->SetSelection(nstore::Position{1, 4, 0, nstore::Side::kSource},
                       nstore::Position{1, 7, 0, nstore::Side::kSource}, 2);
    EXPECT_EQ(Run(kCmdWebSearch), kCmdDone);
    EXPECT_EQ(web.calls, (std::vector<std::string>{"activate", "open"}));
    // The host writes address, keyword and code page. Encoding 1 becomes 932, which is Shift-JIS,
    // and encoding 0 in the next search becomes 65001, which is UTF-8.
    EXPECT_EQ(web.loads, std::vector<std::string>{"https://two.example/find?k=|def|932"});
    // The selected word is also put in the toolbar box and at the front of the keyword history.
    EXPECT_EQ(host.keyword, "def");
    EXPECT_EQ(search.keywords.front(), "def");

    web.loads.clear();
    // With the selection gone, the keyword has to come from the toolbar box.
    pane->ClearSelection(1);
    host.keyword = "toolbar words";
    search.engineIndex = 0;
    EXPECT_EQ(Run(kCmdWebSearch), kCmdDone);
    EXPECT_EQ(web.loads, std::vector<std::string>{"https://one.example/s?q=|toolbar words|65001"});
    EXPECT_EQ(search.keywords.front(), "toolbar words");
    EXPECT_TRUE(shown.Messages().empty());

    // Only indexes 0 and 1 exist. The search has to stop with a message and must not read past the
    // lists or open a window.
    search.engineIndex = 5;  // no such engine
    web.loads.clear();
    EXPECT_EQ(Run(kCmdWebSearch), kCmdFailed);
    EXPECT_TRUE(web.loads.empty());
    ASSERT_EQ(shown.Messages().size(), 1u);
    EXPECT_EQ(shown.Messages()[0].text, plat::Sjis("検索エンジンが設定されていません。"));

    // Without a main frame the message still reaches the user, on the
    // program's display.
    services.mainFrame = nullptr;
    CmsgRecordingDisplay program;
    CmsgApi::SetProgramDisplay(&program);
    EXPECT_EQ(Run(kCmdWebSearch), kCmdFailed);
    // The display is local to this test, so the program must let go of it before it is destroyed.
    CmsgApi::SetProgramDisplay(nullptr);
    ASSERT_EQ(program.Messages().size(), 1u);
    EXPECT_EQ(program.Messages()[0].text, plat::Sjis("検索エンジンが設定されていません。"));
    services.web = nullptr;
}

// The text has abc at 0 and at 8. Two steps forward select one after the other, and a step back
// returns to the first.
TEST_F(CmdFind, FindNextAndPreviousUseTheDirectionsSearch) {
    CfindSearchState::Strings(1) = {"abc"};
    CfindSearchState::Flags(1) = 0x09;  // a stored replace bit is never used
    EXPECT_EQ(Run(kCmdFindNext), kCmdDone);
    EXPECT_EQ(Sel(), "1:0-3");
    // The command copies the shared strings into the pane's own find state before it searches.
    EXPECT_EQ(pane->GetFindState().strings, CfindSearchState::Strings(1));
    EXPECT_EQ(Run(kCmdFindNext), kCmdDone);
    EXPECT_EQ(Sel(), "1:8-11");
    // The unchanged text shows that the find did not replace anything, although the stored flags
    // have the replace bit.
    EXPECT_EQ(Visible(1, 0), "abc def abc");
    EXPECT_EQ(Run(kCmdFindPrev), kCmdDone);
    EXPECT_EQ(Sel(), "1:0-3");
}

// The selected word def is handed to both dialogs as the text to look for, and the stored flags
// 0x0E appear in the log as 14. No focus call follows the find dialog.
TEST_F(CmdFind, DialogsOpenThroughTheHost) {
    CfindSearchState::Flags(1) = 0x0E;
    pane->SetSelection(nstore::Position{1, 4, 0, nstore::Side::kSource},
                       nstore::Position{1, 7, 0, nstore::Side::kSource}, 2);
    EXPECT_EQ(Run(kCmdFind), kCmdDone);
    EXPECT_EQ(Run(kCmdReplace), kCmdDone);
    EXPECT_EQ(Run(kCmdJumpSentence), kCmdDone);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"find 1 def 14 0", "replace 1 def 14 0",
                                                    "focus", "jump 1"}));
}

// From sentence 1 the search passes over the known words and stops at qux in sentence 2.
TEST_F(CmdFind, UnknownWordsOpenTheDialogOrEndTheSearch) {
    pane->SetCaretPos({.sentence = 1, .offset = 1});
    EXPECT_EQ(Run(kCmdUnknownWord), kCmdDone);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"unknown qux 2:3", "focus"}));
    host.calls.clear();
    engine.unknown.clear();
    // Back to the same starting place, so the two runs differ only in what the engine knows.
    pane->SetCaretPos({.sentence = 1, .offset = 1});
    EXPECT_EQ(Run(kCmdUnknownWord), kCmdDone);
    // No dialog opens when nothing is found, but the focus is still given back and message 40260
    // tells the user.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"focus"}));
    EXPECT_EQ(messages.Messages().back().id, 40260u);
    // From the translation side nothing starts.
    host.calls.clear();
    pane->SetCaretPos({.sentence = 1, .offset = 1, .side = nstore::Side::kTarget});
    EXPECT_EQ(Run(kCmdUnknownWord), kCmdDone);
    EXPECT_TRUE(host.calls.empty());
}

// The jump goes to the sentence number kept in the pane's find state.
TEST_F(CmdFind, TheMarkedSentenceAndMissingPanes) {
    pane->GetFindState().jumpTarget = 2;
    EXPECT_EQ(Run(kCmdGotoMarkedSentence), kCmdDone);
    EXPECT_EQ(pane->GetCaretSentence(), 2);
    // In print preview there is no pane to work on, so each of these commands fails and opens no
    // dialog, even with a jump target still set.
    quorinView.printPreview = true;
    for (int id : {kCmdFind, kCmdFindNext, kCmdReplace, kCmdUnknownWord, kCmdJumpSentence,
                   kCmdGotoMarkedSentence}) {
        EXPECT_EQ(Run(id), kCmdFailed) << id;
    }
    EXPECT_TRUE(host.calls.empty());
}

}  // namespace
