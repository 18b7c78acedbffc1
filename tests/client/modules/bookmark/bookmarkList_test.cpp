/*
 * Checks the bookmark listing against a real store that is set up afresh for each test in a
 * temporary folder, with four sentences and three categories. The tests set marks through the
 * store, then compare the rows, each made of a category index, a sentence number and the text on
 * one line. Insert positions count from 0, while marks and rows number sentences from 1.
 */
#include "client/modules/bookmark/bookmarkList.h"

#include <gtest/gtest.h>

#include <string>

#include "client/modules/data/store/dataNBase.h"
#include "platform/codePage.h"
#include "support/tempDir.h"

namespace {

class BookmarkListTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(store_.Init(nullptr, 0x100, "/", dir_.Folder().c_str(), 1), 0);
        const std::string texts[] = {"One.", "Two\r\nlines.", plat::Sjis("三つ目。"), "Four."};
        for (int i = 0; i < 4; ++i) {
            ASSERT_EQ(store_.InsertSent(i, texts[i].c_str(), "", 0, 0, nstore::ListMode::kElements,
                                        nullptr, 1, 0),
                      0);
        }
        store_.SetCategories({{"A", 0}, {"B", 0}, {"C", 0}});
    }

    // MarkRange works on the current category, so the selection must come first, and it stays in
    // force after the call. Both ends of the range are included.
    void Mark(int category, int first, int last) {
        ASSERT_EQ(store_.SelectCategory(category), 1);
        ASSERT_EQ(store_.MarkRange(first, last, 1), 0);
    }

    testsupport::TempDir dir_;
    CdataNBase store_;
};

TEST_F(BookmarkListTest, ListsEachCategorysSentencesInDocumentOrderWithOneLineOfText) {
    EXPECT_TRUE(ListBookmarks(store_).empty());
    // The marks are set out of order on purpose: rows come back by category, then by sentence,
    // whatever the order of marking.
    Mark(2, 1, 1);
    Mark(0, 2, 3);
    Mark(2, 4, 4);
    const std::vector<DbookmarkListRow> expected = {
        {0, 2, "Two lines."},
        {0, 3, plat::Sjis("三つ目。")},
        {2, 1, "One."},
        {2, 4, "Four."},
    };
    EXPECT_EQ(ListBookmarks(store_), expected);
}

TEST_F(BookmarkListTest, FollowsClearedMarksDeletedCategoriesAndTheSentenceBeingEdited) {
    Mark(0, 1, 2);
    Mark(1, 2, 2);
    // The last Mark left category 1 current, so category 0 has to be selected again before its
    // mark on sentence 1 is cleared.
    ASSERT_EQ(store_.SelectCategory(0), 1);
    ASSERT_EQ(store_.MarkRange(1, 1, 0), 0);
    // Sentence 2 carried both categories. With category 0 gone, the second one moves down from
    // index 1 to 0, which leaves the single row {0, 2}.
    ASSERT_EQ(store_.DeleteCategory(0), 1);
    // The edited text is read from the working copy, not the saved one.
    ASSERT_EQ(store_.BeginEdit({.sentence = 2, .side = nstore::Side::kSource},
                               nstore::ListMode::kSentences, 1),
              0);
    ASSERT_EQ(store_.InsertText({.sentence = 2, .side = nstore::Side::kSource}, "Now ", 4,
                                nstore::ListMode::kSentences, 0),
              0);
    const std::vector<DbookmarkListRow> expected = {{0, 2, "Now Two lines."}};
    EXPECT_EQ(ListBookmarks(store_), expected);
}

TEST_F(BookmarkListTest, CutsLongTextBetweenCharacters) {
    std::string kanji;
    for (int i = 0; i < kBookmarkListTextBytes; ++i) {
        kanji += plat::Sjis("字");
    }
    // The leading single byte puts each double-byte character at an odd offset, so an even limit
    // would fall inside one. With a limit of 10, for example, only 9 bytes fit: the "x" and four
    // characters.
    const std::string text = "x" + kanji;
    ASSERT_EQ(
        store_.InsertSent(4, text.c_str(), "", 0, 0, nstore::ListMode::kElements, nullptr, 1, 0),
        0);
    Mark(0, 5, 5);
    const std::vector<DbookmarkListRow> rows = ListBookmarks(store_);
    ASSERT_EQ(rows.size(), 1u);
    // One single byte, then whole double-byte characters only.
    EXPECT_EQ(rows[0].text.size() % 2, 1u);
    EXPECT_LE(rows[0].text.size(), static_cast<size_t>(kBookmarkListTextBytes));
    EXPECT_EQ(rows[0].text, text.substr(0, rows[0].text.size()));
}

}  // namespace
