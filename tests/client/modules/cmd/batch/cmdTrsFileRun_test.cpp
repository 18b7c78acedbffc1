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
    EXPECT_FALSE(IsTrsFileRunning(0));
    const std::optional<CmsgMessage> end = Shown(40441);
    ASSERT_TRUE(end.has_value());
    EXPECT_EQ(plat::Utf8FromSjis(end->text),
              "ファイルの一括翻訳が終了しました。\n\n"
              "保存したファイル: 2 / 3\n"
              "開けなかったファイル: 1\n  " +
                  plat::Utf8FromSjis(b));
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

}  // namespace
}  // namespace batchtest
