/*
 * Drives an element table through inserts, removals and flag changes, and checks that sentences
 * are numbered from 1 in order while separators carry 0. Indices start at 1, and an insert names
 * the element it goes after, with 0 for the front. The later tests look numbers up again, with
 * separators alone and from random cached slots, and check that a reserved table fills without
 * growing.
 */
#include "client/modules/data/store/dataNHeader.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

constexpr uint16_t kSep = CdataNHeader::kSeparator;

std::vector<int> Numbers(const CdataNHeader& h) {
    std::vector<int> out;
    for (int i = 1; i <= h.GetCount(); ++i) {
        out.push_back(h.Item(i).number);
    }
    return out;
}

TEST(DataNHeader, NumbersSentencesAndSkipsSeparators) {
    CdataNHeader h;
    ASSERT_EQ(h.Create(0), 0);
    ASSERT_EQ(h.Insert(0, 0, 0, -1, 0), 0);     // s
    ASSERT_EQ(h.Insert(1, kSep, 0, -1, 0), 0);  // s sep
    ASSERT_EQ(h.Insert(2, 0, 0, -1, 0), 0);     // s sep s
    // The separator sits at index 2, so the sentence at index 3 gets number 2.
    EXPECT_EQ(Numbers(h), (std::vector<int>{1, 0, 2}));
    ASSERT_EQ(h.Insert(0, 0x0012, 7, 40, 5), 0);  // new first sentence keeps the lock bits
    EXPECT_EQ(Numbers(h), (std::vector<int>{1, 2, 0, 3}));
    EXPECT_EQ(h.Item(1).status, 0x0012);
    EXPECT_EQ(h.Item(1).optionCode, 7);
    EXPECT_EQ(h.Item(1).blobOffset, 40);
    EXPECT_EQ(h.GetMarks(1), 5u);
    ASSERT_EQ(h.Insert(0, kSep, 0, -1, 0), 0);  // separator changes no number
    EXPECT_EQ(Numbers(h), (std::vector<int>{0, 1, 2, 0, 3}));
    // Marks stay with their element.
    EXPECT_EQ(h.GetMarks(1), 0u);
    EXPECT_EQ(h.GetMarks(2), 5u);
    EXPECT_EQ(h.GetNumberedCount(), 3);

    ASSERT_EQ(h.SetFlags(4, 0x0010), 0);  // separator becomes a sentence
    EXPECT_EQ(Numbers(h), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(h.Item(4).status, 0x0010);
    ASSERT_EQ(h.SetFlags(4, kSep | 0x0002), 0);  // and back
    EXPECT_EQ(Numbers(h), (std::vector<int>{0, 1, 2, 0, 3}));
    EXPECT_EQ(h.Item(4).status, kSep | 0x0002);

    // Mark 9 goes on the separator at index 4; removing index 2 shifts it to index 3, and the
    // removed sentence's mark 5 goes with it.
    ASSERT_EQ(h.SetMarks(4, 9), 0);
    ASSERT_EQ(h.Remove(2), 0);
    EXPECT_EQ(Numbers(h), (std::vector<int>{0, 1, 0, 2}));
    EXPECT_EQ(h.GetMarks(2), 0u);
    EXPECT_EQ(h.GetMarks(3), 9u);
    EXPECT_EQ(h.SetMarks(5, 1), -1);
    EXPECT_EQ(h.Remove(0), -1);
    EXPECT_EQ(h.Remove(5), -1);
    EXPECT_EQ(h.SetFlags(9, 0), -1);
}

TEST(DataNHeader, FindOnSeparatorsOnlyAnswersCount) {
    CdataNHeader h;
    ASSERT_EQ(h.Create(0), 0);
    // An empty table has count 0, so the miss answers 0 as well.
    EXPECT_EQ(h.Find(1, nstore::ListMode::kSentences), 0);
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(h.Insert(i, kSep, 0, -1, 0), 0);
    }
    for (int n : {-2, 0, 1, 2, 7}) {
        EXPECT_EQ(h.Find(n, nstore::ListMode::kSentences), 3) << n;
    }
    EXPECT_EQ(h.Find(2, nstore::ListMode::kElements), 2);
}

TEST(DataNHeader, AFillWithinItsReserveNeverMovesTheItems) {
    CdataNHeader h;
    ASSERT_EQ(h.Create(100), 0);
    ASSERT_EQ(h.Insert(0, 0, 0, -1, 0), 0);
    ASSERT_EQ(h.Reserve(5000), 0);
    const size_t reserved = h.GetMemoryBytes();
    for (int i = 1; i <= 5000; ++i) {
        // The 2500 odd steps add sentences to the one already there, making 2501. Step 4999 fills
        // index 5000, and step 5000 puts a separator at 5001.
        ASSERT_EQ(h.Insert(i, i % 2 == 0 ? kSep : 0, 0, -1, 0), 0);
    }
    EXPECT_EQ(h.GetMemoryBytes(), reserved);
    EXPECT_EQ(h.GetNumberedCount(), 2501);
    EXPECT_EQ(h.Item(5000).number, 2501);
    EXPECT_EQ(h.Item(5001).number, 0);
}

// Random structure; every sentence number must be found from any cached slot.
TEST(DataNHeader, FindAgreesWithLinearScanFromAnyCache) {
    CdataNHeader h;
    ASSERT_EQ(h.Create(0), 0);
    // The fixed seed repeats the same structure and lookups in each run.
    std::mt19937 rng(7);
    for (int i = 0; i < 300; ++i) {
        const int after = static_cast<int>(rng() % (h.GetCount() + 1));
        ASSERT_EQ(h.Insert(after, (rng() % 4 == 0) ? kSep : 0, 0, -1, 0), 0);
    }
    for (int trial = 0; trial < 2000; ++trial) {
        // Slot 0 is drawn too, although no element has that index.
        h.cachedIndex = static_cast<int>(rng() % (h.GetCount() + 1));
        const int n = static_cast<int>(rng() % h.GetNumberedCount()) + 1;
        const int index = h.Find(n, nstore::ListMode::kSentences);
        ASSERT_TRUE(h.IsValidIndex(index));
        ASSERT_EQ(h.Item(index).number, n);
    }
    h.cachedIndex = 5;
    EXPECT_EQ(h.Find(h.GetNumberedCount() + 10, nstore::ListMode::kSentences), h.GetCount());
}

}  // namespace
