/*
 * Covers the limit on the number of bookmarks and the setting of a single mark by slot, both over
 * a real store in a temporary folder. The manager answers from a count of its own, which Recount
 * takes from the store, so a recount has to follow a change of marks before CanAdd is asked. The
 * slot functions work on the store directly and also move its current category.
 */
#include "client/modules/bookmark/bookmarkMgr.h"
#include "client/modules/bookmark/bookmarkSlot.h"

#include <gtest/gtest.h>

#include <utility>

#include "client/modules/data/store/dataNBase.h"
#include "support/tempDir.h"

namespace {

TEST(BookmarkMgr, AnswersZeroUntilTheLimit) {
    testsupport::TempDir dir;
    CdataNBase store;
    ASSERT_EQ(store.Init(nullptr, 0x100, "/", dir.Folder().c_str(), 1), 0);
    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(store.InsertSent(i, "s", "", 0, 0, nstore::ListMode::kElements, nullptr, 1, 0),
                  0);
    }
    store.SetCategories({{"A", 0}});
    CbookmarkMgr mgr;
    EXPECT_EQ(mgr.CanAdd(1, 5), 0);
    EXPECT_EQ(mgr.CanAdd(1, 10000), 0);
    EXPECT_EQ(mgr.CanAdd(1, 10001), 1);
    // A range whose end lies before its start gets an answer of its own, 2, apart from the 1 for
    // too many.
    EXPECT_EQ(mgr.CanAdd(3, 2), 2);
    ASSERT_EQ(store.MarkRange(2, 4, 1), 0);
    mgr.Recount(store);
    EXPECT_EQ(mgr.GetCount(), 3);
    // The three marks count on top of the whole new range, even though sentences 2 to 4 lie inside
    // it: 3 + 9997 is exactly 10000 and passes, 3 + 9998 does not.
    EXPECT_EQ(mgr.CanAdd(1, 9997), 0);
    EXPECT_EQ(mgr.CanAdd(1, 9998), 1);
}

TEST(BookmarkSlot, MarksOneSentenceWithTheSlotsCategoryAndMakesItCurrent) {
    testsupport::TempDir dir;
    CdataNBase store;
    ASSERT_EQ(store.Init(nullptr, 0x100, "/", dir.Folder().c_str(), 1), 0);
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(store.InsertSent(i, "s", "", 0, 0, nstore::ListMode::kElements, nullptr, 1, 0),
                  0);
    }
    store.SetCategories({{"A", 0}, {"B", 0}, {"C", 0}});
    ASSERT_EQ(store.SelectCategory(1), 1);
    ASSERT_EQ(SetBookmarkSlot(store, 2, 2, 1), 0);
    EXPECT_TRUE(HasBookmarkSlot(store, 2, 2));
    EXPECT_EQ(store.GetMarks(2, nstore::ListMode::kSentences), 0b100u);
    EXPECT_EQ(store.GetCurrentCategory(), 2u);
    EXPECT_EQ(store.HasCurrentMark(2, nstore::ListMode::kSentences), 1);
    ASSERT_EQ(SetBookmarkSlot(store, 2, 0, 1), 0);
    // Clearing a mark selects the slot's category too: slot 0 was used last, yet category 2 is
    // current afterwards.
    ASSERT_EQ(SetBookmarkSlot(store, 2, 2, 0), 0);
    EXPECT_EQ(store.GetMarks(2, nstore::ListMode::kSentences), 0b1u);
    EXPECT_EQ(store.GetCurrentCategory(), 2u);
    // A slot past the categories, past the eight, or a missing sentence
    // changes nothing, not even the current category.
    for (auto [sentence, slot] :
         {std::pair{2, 3}, std::pair{2, 8}, std::pair{2, -1}, std::pair{0, 0}, std::pair{4, 0}}) {
        // The pairs 0/0 and 4/0 name a valid slot, so they fail on the sentence alone, as the
        // store holds 1 to 3.
        EXPECT_EQ(SetBookmarkSlot(store, sentence, slot, 1), -1) << sentence << "/" << slot;
    }
    EXPECT_EQ(store.GetMarks(2, nstore::ListMode::kSentences), 0b1u);
    EXPECT_EQ(store.GetMarks(3, nstore::ListMode::kSentences), 0u);
    EXPECT_EQ(store.GetCurrentCategory(), 2u);
}

}  // namespace
