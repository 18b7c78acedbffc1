// Stepping through unknown words with the engine: sentence by sentence, past
// empty sources, Japanese offsets, the end of the search and engine
// failures; and the unknown-word dialog's passing over words already shown
// and offering earlier replacements.
#include <gtest/gtest.h>

#include "client/modules/find/findUnknownWordDlgCore.h"
#include "findFixture.h"
#include "unknownWordEngine.h"

namespace {

class UnknownWord : public FindTest {
  protected:
    void SetUp() override {
        FindTest::SetUp();
        Add("foo qux bar", "t");
        Add("", "t");
        Add("qux zed", "t");
        Add(J("東京 zed"), "t");
        Show();
        engine.unknown = {"qux", "zed"};
    }
    // "sentence:offset word" after one step, or the result.
    std::string Step(nstore::Position* at, int continueSearch) {
        std::string word;
        const int found = pane->FindUnknownWord(&engine, at, &word, continueSearch);
        if (found != 1) {
            return "result " + std::to_string(found) + " at " + std::to_string(at->sentence) + ":" +
                   std::to_string(at->offset);
        }
        return Selection() + " " + word;
    }
    UnknownWordEngine engine;
};

TEST_F(UnknownWord, StepsThroughTheSourcesAndSkipsEmptyOnes) {
    nstore::Position at{.sentence = 1};
    EXPECT_EQ(Step(&at, 1), "1:4-7/0 qux");
    EXPECT_EQ(at.offset, 7);
    EXPECT_EQ(Step(&at, 1), "3:0-3/0 qux");
    EXPECT_EQ(Step(&at, 1), "3:4-7/0 zed");
    EXPECT_EQ(Step(&at, 1), J("4:5-8/0 zed"));
    EXPECT_EQ(Step(&at, 1), "result 0 at 5:0");
    for (const std::string& text : engine.texts) {
        EXPECT_FALSE(text.empty());
    }
    // Without continuing, the search ends at the start of the next sentence.
    at = {.sentence = 1, .offset = 7};
    EXPECT_EQ(Step(&at, 0), "result 0 at 2:0");

    pane->EndUnknownWordSearch();
    EXPECT_EQ(CaretText(), "4:" + std::to_string(J("東京 zed").size()) + "/0");
    EXPECT_EQ(Selection(), "-");
    EXPECT_EQ(Shown().back(), "40260");
}

TEST_F(UnknownWord, AnEngineFailureIsReportedWithItsCode) {
    nstore::Position at{.sentence = 1};
    Select(1, 0, 3, 0);
    engine.refuseWith = -1012;
    EXPECT_EQ(Step(&at, 1), "result -1 at 1:0");
    EXPECT_EQ(Selection(), "-");
    const std::vector<CmsgMessage> shown = messages.Messages();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().id, 40262u);
    EXPECT_EQ(shown.back().style, 0x202u);
    EXPECT_NE(shown.back().text.find("-1012"), std::string::npos);
    EXPECT_EQ(pane->FindUnknownWord(nullptr, &at, nullptr, 1), -1);
}

TEST_F(UnknownWord, TheSearchStartsAtTheWordAroundTheCaret) {
    Caret(1, 5, 0);
    EXPECT_EQ(pane->GetUnknownWordStart(), (nstore::Position{1, 4, 0, nstore::Side::kSource}));
    Caret(1, 5, 1);
    EXPECT_FALSE(pane->GetUnknownWordStart().has_value());
    pane->SelectSentences(1, 2, 0);
    EXPECT_FALSE(pane->GetUnknownWordStart().has_value());
}

TEST_F(UnknownWord, TheDialogPassesOverShownWordsAndOffersReplacements) {
    Add("qux zed qux", "t");
    Show();
    CfindUnknownWordDlgCore dialog(pane.get(), &engine);
    EXPECT_EQ(pane->GetFindState().unknownWordDialog, &dialog);
    dialog.Setup("qux", "qux", 1, 7);
    EXPECT_FALSE(dialog.CanReplace("qux"));
    // qux was shown: the next one is zed in sentence 3.
    ASSERT_TRUE(dialog.FindNext(true));
    EXPECT_EQ(dialog.GetWord(), "zed");
    EXPECT_EQ(Selection(), "3:4-7/0");
    // Replace zed: later zeds are offered the same replacement, and the
    // word is no longer counted as shown.
    ASSERT_TRUE(dialog.Replace("ZZZZ", true));
    EXPECT_EQ(Visible(3, 0), "qux ZZZZ");
    EXPECT_EQ(dialog.GetWord(), "zed");
    EXPECT_EQ(dialog.GetReplacement(), "ZZZZ");
    EXPECT_EQ(Selection(), J("4:5-8/0"));
    ASSERT_TRUE(dialog.Replace("ZZZZ", true));
    EXPECT_EQ(Visible(4, 0), J("東京 ZZZZ"));
    // Sentence 5: qux is passed over, zed offered its replacement.
    EXPECT_EQ(dialog.GetWord(), "zed");
    EXPECT_EQ(Selection(), "5:4-7/0");
    // Without passing over, a shown word is offered again.
    ASSERT_TRUE(dialog.FindNext(false));
    EXPECT_EQ(dialog.GetWord(), "qux");
    EXPECT_EQ(Selection(), "5:8-11/0");
    EXPECT_FALSE(dialog.FindNext(true));
    EXPECT_EQ(Shown().back(), "40260");
}

}  // namespace
