#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "batchFixture.h"

namespace batchtest {
namespace {

using trstest::J;

class FileRun : public BatchTest {};

// Files of their own kinds in one empty window: each text is opened,
// translated whole and saved as its translation (a CSV file as text); an
// HTML file, which a document cannot open, is passed over and named in the
// end message. The window gets its untitled document back.
TEST_F(FileRun, TranslatesEachFileOfItsOwnKindAndPassesOverOneThatCannotOpen) {
    const std::string a = Text("a.txt", "Good morning.\n");
    const std::string b = Text("b.html", "<html><body><p>Good night.</p></body></html>\n");
    const std::string c = Text("c.csv", "Thank you.\n");
    Parts(*window).engine.ScriptTranslation("Good morning.", J("おはよう。"));
    Parts(*window).engine.ScriptTranslation("Good night.", J("おやすみ。"));
    Parts(*window).engine.ScriptTranslation("Thank you.", J("ありがとう。"));
    AnswerDialog({a, b, c}, kTrsFileOutputTranslation, output);

    StartBatch(*window);
    EXPECT_TRUE(IsTrsFileRunning(0));
    EXPECT_TRUE(IsTrsFileRunPending(&window->frame));
    DeliverAll();

    EXPECT_EQ(dialogs.runs, 1);
    EXPECT_EQ(Utf8(output + "a_j.txt"), "おはよう。\r\n");
    EXPECT_FALSE(plat::FileExists(output + "b_j.html"));
    EXPECT_EQ(Utf8(output + "c_j.txt"), "ありがとう。\r\n");
    EXPECT_TRUE(extra.empty()) << "the empty window is reused";
    EXPECT_TRUE(closed.empty()) << "and stays";
    EXPECT_FALSE(IsTrsFileRunning(0));
    const std::optional<CmsgMessage> end = Shown(40441);
    ASSERT_TRUE(end.has_value());
    EXPECT_EQ(plat::Utf8FromSjis(end->text),
              "ファイルの一括翻訳が終了しました。\n\n"
              "保存したファイル: 2 / 3\n"
              "開けなかったファイル: 1\n  " +
                  plat::Utf8FromSjis(b));
    EXPECT_EQ(end->style, kMsgStyleCaution) << "a passed-over file is shown in a box";
    EXPECT_FALSE(Shown(40442).has_value());
    EXPECT_TRUE(store().IsEmpty());
    EXPECT_EQ(doc().GetPathName(), "");
    EXPECT_EQ(doc().GetTitle(), "doc1");
    EXPECT_FALSE(doc().IsModified());
    EXPECT_EQ(app->GetBatchFileKind(), 0);
    EXPECT_EQ(ui.waitDepth, 0);
    EXPECT_FALSE(msgApi.IsConfirmAutomatic());
    EXPECT_EQ(Parts(*window).engine.GetRequests(eRequestTypeLock).size(),
              Parts(*window).engine.GetRequests(eRequestTypeUnLock).size());
    EXPECT_EQ(TempLeftovers(), std::vector<std::string>{});
}

// A stop during a file's run, and the batch window closing during one,
// both end the batch at once: nothing is saved for the file, the later
// files are never opened, the end message says it was stopped, and the
// message service answers the user again.
TEST_F(FileRun, StopOrClosingTheWindowEndsTheBatchWithoutSaving) {
    for (bool close : {false, true}) {
        SCOPED_TRACE(close ? "close" : "stop");
        NewActiveWindow(0);
        Equip(*window);
        messages.Clear();
        const std::string a = Text("a.txt", "First file.\n");
        const std::string b = Text("b.txt", "Second file.\n");
        Parts(*window).engine.SetAnswer(CmtBridgeScriptedEngine::kAnswerHeld);
        AnswerDialog({a, b}, kTrsFileOutputTranslation, output);
        StartBatch(*window);
        DeliverAll();
        ASSERT_TRUE(IsTrsFileRunning(0));
        EXPECT_EQ(Parts(*window).runInfo.current, 1);

        if (close) {
            Execute(*window, kCmdTrsClearState);
        } else {
            Execute(*window, kCmdTranslateStop);
        }
        DeliverAll();

        EXPECT_FALSE(IsTrsFileRunning(0));
        EXPECT_TRUE(Shown(40442).has_value());
        EXPECT_FALSE(Shown(40441).has_value());
        EXPECT_FALSE(plat::FileExists(output + "a_j.txt"));
        EXPECT_FALSE(plat::FileExists(output + "b_j.txt"));
        EXPECT_FALSE(msgApi.IsConfirmAutomatic());
        EXPECT_EQ(ui.waitDepth, 0);
        if (!close) {
            EXPECT_TRUE(store().IsEmpty());
            EXPECT_EQ(doc().GetTitle(), "doc1");
            Execute(*window, kCmdTrsClearState);
        }
    }
}

// While a batch runs, the user's batch command is refused: the dialog does
// not open again and the running batch keeps its file.
TEST_F(FileRun, BatchCommandDuringABatchIsRefused) {
    const std::string a = Text("a.txt", "Only file.\n");
    Parts(*window).engine.SetAnswer(CmtBridgeScriptedEngine::kAnswerHeld);
    AnswerDialog({a}, kTrsFileOutputTranslation, output, true);
    StartBatch(*window);
    DeliverAll();
    StartBatch(*window);
    EXPECT_EQ(dialogs.runs, 1);
    ASSERT_FALSE(messages.Messages().empty());
    EXPECT_EQ(messages.Messages().back().style, 0x201u);
    EXPECT_NE(plat::Utf8FromSjis(messages.Messages().back().text).find("ファイル翻訳を実行中です"),
              std::string::npos);

    Parts(*window).engine.ReleaseHeld();
    DeliverAll();
    EXPECT_TRUE(plat::FileExists(output + "a_j.txt"));
    EXPECT_TRUE(Shown(40441).has_value());
}

// A save that fails (a folder stands where the output goes) is counted and
// named; the batch goes on with the next file, and nothing in the way is
// touched.
TEST_F(FileRun, FailedSaveIsCountedAndTheBatchGoesOn) {
    const std::string a = Text("a.txt", "First file.\n");
    const std::string b = Text("b.txt", "Second file.\n");
    ASSERT_EQ(plat::MakeFolderChain(output + "a_j.txt/"), 0);
    AnswerDialog({a, b}, kTrsFileOutputTranslation, output);
    StartBatch(*window);
    DeliverAll();

    EXPECT_TRUE(plat::IsFolder(output + "a_j.txt"));
    EXPECT_EQ(Utf8(output + "b_j.txt"), "Second file.\r\n");
    // The window's progress line says which file of the batch it is on.
    std::vector<std::string> progress;
    for (const std::string& line : host.progress) {
        progress.push_back(plat::Utf8FromSjis(line));
    }
    EXPECT_THAT(progress, ::testing::Contains("0/0 ファイル翻訳開始"));
    EXPECT_THAT(progress, ::testing::Contains("1/1 ファイル翻訳中 2/2 "));
    const std::optional<CmsgMessage> end = Shown(40441);
    ASSERT_TRUE(end.has_value());
    EXPECT_EQ(plat::Utf8FromSjis(end->text),
              "ファイルの一括翻訳が終了しました。\n\n"
              "保存したファイル: 1 / 2\n"
              "保存できなかったファイル: 1\n  " +
                  plat::Utf8FromSjis(output) + "a_j.txt");
    EXPECT_EQ(end->style, kMsgStyleCaution);
}

// From a window that holds work the batch runs in a new window of the
// direction and leaves the work alone; an empty file has nothing to
// translate and is saved as it is; outputs go beside their inputs.
TEST_F(FileRun, WindowWithWorkIsLeftAloneAndANewWindowRunsTheBatch) {
    Add("Existing work.", J("既存の作業。"));
    const std::string a = Text("a.txt", "Hello.\n");
    const std::string empty = Text("empty.txt", "");
    AnswerDialog({a, empty}, kTrsFileOutputPairText, "");
    StartBatch(*window);
    ASSERT_EQ(extra.size(), 1u);
    DeliverAll();

    EXPECT_EQ(store().GetElementCount(), 1);
    EXPECT_TRUE(plat::FileExists(File("a_ej.txt")));
    EXPECT_TRUE(plat::FileExists(File("empty_ej.txt")));
    EXPECT_NE(Utf8(File("a_ej.txt")).find("Hello."), std::string::npos);
    EXPECT_TRUE(extra[0]->store()->IsEmpty());
    EXPECT_EQ(extra[0]->doc->GetTitle(), "new");
    ASSERT_TRUE(Shown(40441).has_value());
    EXPECT_EQ(Shown(40441)->style, kMsgStyleStatus) << "a clean batch ends on the status line";
    EXPECT_FALSE(IsTrsFileRunning(0));
    // The window the batch opened closes after it; the user's stays.
    EXPECT_EQ(closed, std::vector<Window*>{extra[0].get()});
}

// Output names never clash: two inputs of one name from two folders into
// one output folder, an output that would be another input of the batch,
// and a native output that would be its own input each get a number.
TEST_F(FileRun, OutputNamesNeverClashWithEachOtherOrWithInputs) {
    ASSERT_EQ(plat::MakeFolderChain(root + "x/"), 0);
    ASSERT_EQ(plat::MakeFolderChain(root + "y/"), 0);
    struct Case {
        std::vector<std::string> inputs;
        int outputType;
        std::string folder;
        std::vector<std::string> outputs;
    };
    const std::string native = NativeExt(0);
    const Case cases[] = {
        {{root + "x/a.txt", root + "y/a.txt"},
         kTrsFileOutputTranslation,
         output,
         {output + "a_j.txt", output + "a_j (2).txt"}},
        {{root + "b.txt", root + "b_j.txt"},
         kTrsFileOutputTranslation,
         "",
         {root + "b_j (2).txt", root + "b_j_j.txt"}},
        {{root + "c" + native}, kTrsFileOutputNative, "", {root + "c (2)" + native}},
    };
    for (const Case& c : cases) {
        CtoolTrsFileRunState state(0);
        state.Start(c.inputs, 0, c.outputType, c.folder, "doc1", "", true, {});
        std::vector<std::string> outputs;
        do {
            state.SetOutputTypeForKind(2);
            outputs.push_back(state.MakeOutputPath(*app));
        } while (state.Next());
        EXPECT_EQ(outputs, c.outputs);
        EXPECT_EQ(state.GetCurrentFile(), "");
    }
}

// Japanese text in an English batch, in Shift-JIS and in UTF-8, reaches the
// output as it was, whatever the last open of a file left in the settings:
// 8-bit bytes are read as Western text only when US-ASCII is chosen.
TEST_F(FileRun, JapaneseTextOfAnEnglishBatchIsReadInTheChosenEncoding) {
    const std::string sentence = "機械翻訳エンジンは残りの文を翻訳します。";
    const std::string sjis = Text("s.txt", plat::Sjis(sentence) + "\r\n");
    const std::string utf8 = Text("u.txt", sentence + "\n");
    app->File().eightBitConv = 1;
    AnswerDialog({sjis, utf8}, kTrsFileOutputPairText, output);
    StartBatch(*window);
    DeliverAll();

    for (const char* name : {"s_ej.txt", "u_ej.txt"}) {
        EXPECT_NE(Utf8(output + name).find(sentence), std::string::npos)
            << name << ": " << Utf8(output + name);
    }
}

// A batch's files come in as an open brings them in, and nobody reads the
// open's boxes: what a file's text did not keep as it was is named, with
// the file, in the end message.
TEST_F(FileRun, TheEndMessageNamesWhatEachFileChanged) {
    const std::string changed = Text("m.txt",
                                     "Dr. M\xC3\xBCller pays \xC2\xA3"
                                     "4.50.\nDr. Zo\xC3\xAB Lindqvist signs.\n");
    const std::string kept = Text("k.txt", "Plain text.\n");
    AnswerDialog({changed, kept}, kTrsFileOutputPairText, output);
    StartBatch(*window);
    DeliverAll();

    EXPECT_NE(Utf8(output + "m_ej.txt").find("Muller pays ￡4.50."), std::string::npos)
        << Utf8(output + "m_ej.txt");
    const std::optional<CmsgMessage> end = Shown(40441);
    ASSERT_TRUE(end.has_value());
    EXPECT_EQ(end->style, kMsgStyleCaution);
    const std::string text = plat::Utf8FromSjis(end->text);
    EXPECT_THAT(text, testing::HasSubstr("保存したファイル: 2 / 2\n"
                                         "文字を置き換えたファイル: 1\n  " +
                                         plat::Utf8FromSjis(changed) + "\n"));
    EXPECT_THAT(
        text, testing::HasSubstr("U+00FC LATIN SMALL LETTER U WITH DIAERESIS → u (1 個: 1 行目)"));
    EXPECT_THAT(text, testing::HasSubstr("U+00A3 POUND SIGN → ￡ (1 個: 1 行目)"));
    EXPECT_THAT(
        text, testing::HasSubstr("U+00EB LATIN SMALL LETTER E WITH DIAERESIS → e (1 個: 2 行目)"));
    EXPECT_THAT(text, testing::Not(testing::HasSubstr(plat::Utf8FromSjis(kept))));
}

// The window a batch ran in takes its backup name back to the work folder:
// the name held beside the last input stayed there, and the next batch of
// that folder took it for a file to translate.
TEST_F(FileRun, NoBackupNameStaysBesideTheInputsAfterTheBatch) {
    const std::string inputs = root + "in/";
    ASSERT_EQ(plat::MakeFolderChain(inputs), 0);
    const std::string a = Text("in/a.txt", "First file.\n");
    const std::string b = Text("in/b.txt", "Second file.\n");
    AnswerDialog({a, b}, kTrsFileOutputTranslation, output);
    StartBatch(*window);
    DeliverAll();

    ASSERT_TRUE(Shown(40441).has_value());
    EXPECT_EQ(ListFolder(inputs), (std::vector<std::string>{a, b}));
    EXPECT_EQ(doc().GetBackupPath().rfind(app->GetWorkPath(), 0), 0u) << doc().GetBackupPath();
}

}  // namespace
}  // namespace batchtest
