// The tool commands over a real pane core: the unregistered-word list
// against the glossing engine's dictionaries and against a scripted engine
// (refused lock, cancel, caret on the translation), the analysis window's
// slot in the frame, and the name of the word-occurrence list.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "client/modules/cmd/cmdFixture.h"
#include "client/modules/cmd/tool/cmdTool.h"
#include "client/modules/cmd/tool/cmdToolWindowsApi.h"
#include "client/modules/cmd/trmFixture.h"
#include "client/modules/find/unknownWordEngine.h"
#include "client/seams/quorinCommandIds.h"
#include "components/mtbridge/mtBridgeGlossEngine.h"
#include "platform/codePage.h"
#include "platform/fileSystem.h"
#include "support/queuedCommandPoster.h"

namespace {

// An analysis window that is nothing but a place on the screen and an entry in the shared call
// list when it is destroyed, which makes the order of closing and opening visible.
class ToolTestWindow : public CquorinAnalysisWindow {
  public:
    ToolTestWindow(DquorinWindowRect rect, std::vector<std::string>& calls)
        : rect_(rect), calls_(calls) {}
    ~ToolTestWindow() override { calls_.push_back("AnalysisClosed"); }
    bool GetWindowRect(DquorinWindowRect* rect) const override {
        *rect = rect_;
        return true;
    }

  private:
    DquorinWindowRect rect_;
    // Refers to the list inside ToolTestWindows, so a window must be destroyed before that object
    // is.
    std::vector<std::string>& calls_;
};

class ToolTestWindows : public CcmdToolWindowsApi {
  public:
    std::unique_ptr<CquorinAnalysisWindow> OpenAnalysis(CquorinViewApi*, const std::string& data,
                                                        const DquorinWindowRect& saved,
                                                        int engineType) override {
        // Of the saved rectangle only x is recorded, enough to tell whether a previous window's
        // place was handed on.
        calls.push_back("Analysis(" + data + "," + std::to_string(saved.x) + "," +
                        std::to_string(engineType) + ")");
        // Each window opens one step further right, the first at x 10 and the second at 11, so a
        // saved place shows which window it came from.
        return std::make_unique<ToolTestWindow>(DquorinWindowRect{next++, 0, 300, 200}, calls);
    }
    bool AskUnknownWordListPath(int kind, const std::string&, std::string* path) override {
        calls.push_back("Save(" + std::to_string(kind) + ")");
        *path = savePath;
        // An empty savePath plays a cancelled save dialog.
        return !savePath.empty();
    }
    int RunOccurrenceList(CtallyxList&, CmtBridgeBase*, CmsgApi*, const std::string&,
                          const std::string&) override {
        return 2;
    }
    void FocusView(CquorinViewApi*) override { calls.push_back("Focus"); }

    std::string savePath;
    int next = 10;
    std::vector<std::string> calls;
};

class CmdTool : public CmdTest {
  protected:
    void SetUp() override {
        CmdTest::SetUp();
        UseSettings();
        services.toolWindows = &windows;
        services.trm = &trmHost;
        services.dialogs = &dialogs;
    }
    void TearDown() override {
        // The frame outlives this fixture's members; an analysis window
        // left open records its closing in them.
        frame.analysis.window.reset();
    }
    // The texts (UTF-8) of the messages shown since the last call.
    std::vector<std::string> Texts() {
        // Each text starts with the message's style, as in "256 未知語はありません。", so the kind of
        // message box is checked together with its words.
        std::vector<std::string> texts;
        for (const CmsgMessage& m : messages.Messages()) {
            texts.push_back(std::to_string(m.style) + " " + plat::Utf8FromSjis(m.text));
        }
        messages.Clear();
        return texts;
    }
    // Gives sentence, offset and side index, so "2:4/0" is offset 4 of sentence 2 with side index
    // 0.
    std::string Caret() {
        const nstore::Position c = pane->Caret();
        return std::to_string(c.sentence) + ":" + std::to_string(c.offset) + "/" +
               std::to_string(nstore::SideIndex(c.side));
    }

    ToolTestWindows windows;
    FakeTrmHost trmHost;
    FakeCmdDialogs dialogs;
};

TEST_F(CmdTool, TheUnregisteredWordsOfTheGlossingDictionariesAreListedOnceInFirstOrder) {
    // SetUp has already made a pane, which is let go before one of the other kind is created. The
    // fake editor holds a bare pointer to the pane, so it must be pointed at the new one.
    pane = nullptr;
    Create(CeditNEditBase::kUpperPane);  // Japanese to English
    edit.core = pane.get();
    Add(plat::Sjis("私はＸＹＺＷを読む。"));
    Add(plat::Sjis("ＱＱＲＲとＸＹＺＷが来た。"));
    Add(plat::Sjis("猫は本を読む。"));
    Show();
    // Placed away from the start so that the check at the end can tell a restored caret from one
    // the search left somewhere else.
    pane->SetCaretPos({.sentence = 2, .offset = 4});
    QueuedCommandPoster poster;
    CmtBridgeGlossEngine gloss(1);
    ASSERT_TRUE(gloss.Start(TOLVANE_STAGE_DIR "/")) << gloss.GetError();
    std::unique_ptr<CmtBridgeBase> connection = gloss.Open(nullptr, &poster);
    // A bare pointer: connection, and the poster and engine it was opened with, must live until
    // the last command has run.
    frame.engine = connection.get();
    frame.tranKind = 1;
    testsupport::TempDir out;
    windows.savePath = out.File("unknown.dic");
    messages.ScriptAnswers({kMsgAnswerNo});

    ::CcmdTool command(Context());
    EXPECT_EQ(command.Execute(kCmdToolUnknownWordList), kCmdDone);
    // The order is that of first appearance over the whole document: ＸＹＺＷ comes from sentence 1,
    // so it stays ahead of ＱＱＲＲ although sentence 2 has them the other way round. Its second
    // appearance raises its count to 2 without listing it again.
    EXPECT_EQ(command.GetUnknownWords(),
              (std::vector<std::string>{plat::Sjis("ＸＹＺＷ"), plat::Sjis("ＱＱＲＲ")}));
    EXPECT_EQ(command.GetUnknownWordCount(plat::Sjis("ＸＹＺＷ")), 2);
    EXPECT_EQ(command.GetUnknownWordCount(plat::Sjis("ＱＱＲＲ")), 1);
    EXPECT_EQ(Texts(), (std::vector<std::string>{
                           "256 最後まで未知語検索を行いました。未知語は 2 個ありました。",
                           "1024 未知語リスト出力が終了しました。\r\n" + windows.savePath +
                               " をメモ帳で開きますか?"}));
    // In this direction a line is "*word = ", while the English list in the next test has "word:".
    // The file is in Shift-JIS with CR LF line ends.
    EXPECT_EQ(out.Read("unknown.dic"), plat::Sjis("*ＸＹＺＷ = \r\n*ＱＱＲＲ = \r\n"));
    EXPECT_EQ(windows.calls, (std::vector<std::string>{"Save(1)", "Focus"}));
    // The search ran modal, sentence by sentence, and the caret and the
    // view are back: every sentence fits, and the first is still on top.
    EXPECT_EQ(trmHost.calls, (std::vector<std::string>{"Modal", "Modeless"}));
    EXPECT_EQ(dialogs.calls.front(), "Progress(1,3)");
    EXPECT_EQ(dialogs.calls.back(), "ProgressClosed");
    EXPECT_EQ(Caret(), "2:4/0");
    EXPECT_EQ(pane->GetTopSentence(), 1);
    for (const std::string& call : app.calls) {
        EXPECT_NE(call.rfind("OpenEditor", 0), 0u);  // declined
    }
}

// A scripted engine names the unknown words. "qux" stands twice in the first sentence and still
// gives one line in the file.
TEST_F(CmdTool, TheEnglishListFileAndTheEditorOnYes) {
    Add("foo qux bar qux", "t");
    Add("zed", "t");
    Show();
    UnknownWordEngine engine;
    engine.unknown = {"qux", "zed"};
    frame.engine = &engine;
    testsupport::TempDir out;
    windows.savePath = out.File("unknown.opt");
    messages.ScriptAnswers({kMsgAnswerYes});
    app.calls.clear();
    ::CcmdTool command(Context());
    EXPECT_EQ(command.Execute(kCmdToolUnknownWordList), kCmdDone);
    EXPECT_EQ(out.Read("unknown.opt"), "qux:\r\nzed:\r\n");
    // The lock has to be the first request to the engine and the unlock the last, so that nothing
    // is asked outside the hold.
    EXPECT_EQ(engine.requests.front(), eRequestTypeLock);
    EXPECT_EQ(engine.requests.back(), eRequestTypeUnLock);
    EXPECT_NE(std::find(app.calls.begin(), app.calls.end(), "OpenEditor(" + windows.savePath + ")"),
              app.calls.end());

    // An editor that cannot be started is said.
    app.editorStarts = false;
    messages.Clear();
    messages.ScriptAnswers({kMsgAnswerYes});
    // The list has been written by then, so an editor that fails to start gives a message but the
    // command still counts as done.
    EXPECT_EQ(::CcmdTool(Context()).Execute(kCmdToolUnknownWordList), kCmdDone);
    EXPECT_EQ(Texts().back(),
              "513 テキストエディタで " + windows.savePath + " を開けませんでした。");

    // A list that cannot be written keeps nothing and says so.
    windows.savePath = out.Path().string();
    EXPECT_EQ(::CcmdTool(Context()).Execute(kCmdToolUnknownWordList), kCmdFailed);
    EXPECT_EQ(Texts().back(), "514 未知語リスト出力に失敗しました。\n" + windows.savePath +
                                  "\n同じ名前のフォルダがあります。別の名前で保存してください。");
}

TEST_F(CmdTool, ARefusedLockUndoesNothingItDidNotDo) {
    Add("foo qux", "t");
    Show();
    UnknownWordEngine engine;
    engine.unknown = {"qux"};
    engine.refuseWith = -1012;
    frame.engine = &engine;
    EXPECT_EQ(::CcmdTool(Context()).Execute(kCmdToolUnknownWordList), kCmdFailed);
    // The refused lock is the only request: an unlock would give back something that was never
    // held. For the same reason neither the modal state nor the progress dialog is touched, yet
    // the focus still returns to the view.
    EXPECT_EQ(engine.requests, std::vector<int>{eRequestTypeLock});
    EXPECT_TRUE(trmHost.calls.empty());
    EXPECT_TRUE(dialogs.calls.empty());
    const std::vector<CmsgMessage> shown = messages.Messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(plat::Utf8FromSjis(shown[0].text).find("1012"), std::string::npos);
    EXPECT_EQ(windows.calls, std::vector<std::string>{"Focus"});
}

TEST_F(CmdTool, CancelNoWordsAndTheCaretOnTheTranslation) {
    Add("foo qux", "t");
    Add("bar", "t");
    Show();
    UnknownWordEngine engine;
    engine.unknown = {"qux"};
    frame.engine = &engine;

    // Cancelling comes after the lock and the modal state are in place, so both must be undone. No
    // save dialog appears, since the call list holds only the focus.
    dialogs.cancelAfter = 1;
    EXPECT_EQ(::CcmdTool(Context()).Execute(kCmdToolUnknownWordList), kCmdFailed);
    EXPECT_EQ(Texts(), std::vector<std::string>{"256 キャンセルされました。"});
    EXPECT_EQ(engine.requests.back(), eRequestTypeUnLock);
    EXPECT_EQ(trmHost.calls, (std::vector<std::string>{"Modal", "Modeless"}));
    EXPECT_EQ(windows.calls, std::vector<std::string>{"Focus"});

    // Puts the dialog back to not cancelling, then takes the unknown words away, so the search
    // runs through and finds none.
    dialogs.cancelAfter = -1;
    engine.unknown.clear();
    EXPECT_EQ(::CcmdTool(Context()).Execute(kCmdToolUnknownWordList), kCmdDone);
    EXPECT_EQ(Texts(), std::vector<std::string>{"256 未知語はありません。"});

    engine.requests.clear();
    pane->SetCaretPos({.sentence = 1, .side = nstore::Side::kTarget});
    EXPECT_EQ(::CcmdTool(Context()).Execute(kCmdToolUnknownWordList), kCmdDone);
    // With the caret on the translation the command reports itself done, but it asks the engine
    // nothing and shows no message.
    EXPECT_TRUE(engine.requests.empty());
    EXPECT_TRUE(Texts().empty());
}

TEST_F(CmdTool, ASecondAnalysisReplacesTheFirstAtItsPlace) {
    Add("foo", "t");
    Show();
    const int16_t none[1] = {0};
    // The analysis shows the data stored with the sentence, here "info", which comes back in the
    // recorded call.
    ASSERT_EQ(store()->StoreEngineResult(1, nstore::ListMode::kSentences, 4, "info", none, none, 1),
              0);
    UnknownWordEngine engine;
    frame.engine = &engine;
    pane->SetCaretPos({.sentence = 1, .offset = 1});
    EXPECT_EQ(::CcmdTool(Context()).Execute(kCmdToolAnalyze), kCmdDone);
    EXPECT_EQ(::CcmdTool(Context()).Execute(kCmdToolAnalyze), kCmdDone);
    // The first window opens with a saved x of -1, as no place is known yet. The second run reads
    // the place of the open window, x 10, closes it and only then opens the new one there.
    EXPECT_EQ(windows.calls, (std::vector<std::string>{"Analysis(info,-1,0)", "AnalysisClosed",
                                                       "Analysis(info,10,0)"}));
    ASSERT_NE(frame.analysis.window, nullptr);
    // Still 10, not the 11 of the window now open: the place is saved when a window is replaced,
    // not when it opens.
    EXPECT_EQ(frame.analysis.savedRect.x, 10);
}

// The rows cover where a search for the last dot could go wrong. The dot in the folder "v1.2" must
// not cut the path, "archive.tar.gz" loses only ".gz", and the leading dot of ".profile" does not
// start an extension. With an empty path the name is built from the title in the given folder.
TEST(CmdToolOccurrenceName, OnlyTheFileNamesExtensionGoes) {
    const struct {
        const char* path;
        const char* title;
        const char* expected;
    } cases[] = {
        {"/home/u/report.txt", "report.txt", "/home/u/report_tallyx.txt"},
        {"/home/u/v1.2/notes", "notes", "/home/u/v1.2/notes_tallyx.txt"},
        {"/home/u/archive.tar.gz", "archive.tar.gz", "/home/u/archive.tar_tallyx.txt"},
        {"/home/u/.profile", ".profile", "/home/u/.profile_tallyx.txt"},
        {"", "無題1", "/work/無題1_tallyx.txt"},
        {"", "draft.txt", "/work/draft_tallyx.txt"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(OccurrenceListName(plat::Sjis(c.path), plat::Sjis(c.title), "/work/"),
                  plat::Sjis(c.expected))
            << c.path;
    }
}

}  // namespace
