/*
 * Drives an editor pane through its own calls and checks what reaches the store behind it. The
 * fixture creates the pane over a temporary folder with a fake view and a fake host, so each test
 * begins with a new pane. Tests fill it either by inserting sentences straight into the store or
 * by loading text that gets cut into sentences, then read counts and text back.
 */
#include "client/modules/edit/pane/editNEdit.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "client/modules/data/store/dataNBase.h"
#include "client/modules/edit/fakePaneHost.h"
#include "support/tempDir.h"

namespace {

class EditNEditTest : public ::testing::Test {
  protected:
    // A fatal failure here keeps the test body from running, so no body meets a pane whose Create
    // failed.
    void SetUp() override {
        ASSERT_EQ(pane.Create(&view, &host, CeditNEditBase::kUpperPane, nullptr, 4, "/",
                              dir.Folder().c_str()),
                  0);
    }
    CdataNBase* store() { return pane.GetStore(); }

    // Members are destroyed in reverse order, so the pane goes before the folder, view and host it
    // was given.
    testsupport::TempDir dir;
    FakeView view;
    FakePaneHost host;
    CeditNEdit pane;
};

TEST_F(EditNEditTest, EmptyDocumentIsOneSentenceWithBothSidesEmpty) {
    EXPECT_FALSE(pane.IsEmptyDocument());
    store()->InsertSent(0, "", "", 0, 0, nstore::ListMode::kElements, nullptr, 1, 0);
    EXPECT_TRUE(pane.IsEmptyDocument());
    store()->InsertSent(1, "", "", 0, 0, nstore::ListMode::kElements, nullptr, 1, 0);
    EXPECT_FALSE(pane.IsEmptyDocument());
}

TEST_F(EditNEditTest, LoadsAndWritesThroughTheStoresImportObject) {
    const std::string text = "The first sentence. The second one.\nA new paragraph.\n";
    ASSERT_GT(pane.LoadSegmented(-1, text.c_str(), static_cast<int>(text.size()), 0), 0);
    // The first line gives two sentences, cut after its first full stop, and the second line gives
    // one.
    EXPECT_EQ(pane.GetSentCount(), 3);
    char buffer[64];
    ASSERT_GT(pane.GetVisibleText(2, nstore::Side::kSource, buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "The second one.");

    const std::string path = dir.Folder() + "out.txt";
    EXPECT_GT(pane.SaveText(path.c_str(), 0, 1, -1), 0);
    std::ifstream in(path, std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
    EXPECT_NE(written.find("The second one."), std::string::npos);

    // Appending keeps what is there.
    const std::string more = "Appended.";
    ASSERT_GT(pane.InsertSegmented(more.c_str(), static_cast<int>(more.size()), 0, 0), 0);
    EXPECT_EQ(pane.GetSentCount(), 4);
}

TEST_F(EditNEditTest, ParagraphTextRunsToTheLineFeed) {
    const std::string text = "One. Two.\nThree. Four.\n";
    ASSERT_GT(pane.LoadSegmented(-1, text.c_str(), static_cast<int>(text.size()), 0), 0);
    // Goes in as the first sentence to collect and comes back as the last one taken: 1 becomes 2,
    // where the line feed stands.
    int sentence = 1;
    std::string paragraph;
    ASSERT_GE(pane.CollectParagraphText(0, &sentence, 4, &paragraph), 0);
    EXPECT_EQ(paragraph, "One. Two.\n");
    EXPECT_EQ(sentence, 2);
    // Here the limit of 3 stops the run before "Four.", so the text has no line feed.
    sentence = 3;
    pane.CollectParagraphText(0, &sentence, 3, &paragraph);
    EXPECT_EQ(paragraph, "Three. ");
    EXPECT_EQ(sentence, 3);
    EXPECT_EQ(pane.CollectParagraphText(2, &sentence, 3, &paragraph), -1);
    // A paragraph far longer than any fixed buffer is collected whole.
    std::string longText;
    for (int i = 0; i < 400; ++i) {
        longText += "Sentence number " + std::to_string(i) + " is here. ";
    }
    longText += "\n";
    store()->ClearAll(0, 0);
    ASSERT_GT(pane.LoadSegmented(-1, longText.c_str(), static_cast<int>(longText.size()), 0), 0);
    sentence = 1;
    pane.CollectParagraphText(0, &sentence, pane.GetSentCount(), &paragraph);
    EXPECT_EQ(paragraph, longText);
}

TEST_F(EditNEditTest, WithoutStoreEveryLoadFails) {
    CeditNEdit bare;
    EXPECT_EQ(bare.LoadLines(0, "x", 1, 0), -1);
    EXPECT_EQ(bare.ExportPairs("/nonexistent", 1, -1, 0), -1);
    EXPECT_FALSE(bare.IsEmptyDocument());
}

}  // namespace
