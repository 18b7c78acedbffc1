/*
 * Pins down how document positions compare and how source and target are told apart. A position is
 * ordered by sentence, then side, then caret offset, so the side outweighs the offset within a
 * sentence. The remaining tests tie the sides to slots 0 and 1 and use them to index a pair of
 * values.
 */
#include "client/modules/data/store/dataNPosition.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

namespace {

using nstore::Position;
using nstore::Side;

TEST(Position, OrdersBySentenceThenSideThenWhereTheCaretStands) {
    // Each position comes before the next one in the document.
    const Position ordered[] = {
        {1, 9, 0, Side::kTarget},  {2, 0, 0, Side::kSource}, {2, 4, 0, Side::kSource},
        {2, 4, 2, Side::kSource},  {2, 7, 0, Side::kSource}, {2, 0, 0, Side::kTarget},
        {10, 0, 0, Side::kSource},
    };
    // Comparing neighbours in both directions catches an operator that ignores a field: {2, 7} on
    // the source must precede {2, 0} on the target.
    for (size_t i = 0; i + 1 < std::size(ordered); ++i) {
        EXPECT_LT(ordered[i], ordered[i + 1]) << i;
        EXPECT_GT(ordered[i + 1], ordered[i]) << i;
        EXPECT_NE(ordered[i], ordered[i + 1]) << i;
    }
    EXPECT_EQ((Position{3, 2, 2, Side::kTarget}), (Position{3, 2, 2, Side::kTarget}));
}

TEST(Position, TheTrailingCharacterCountsTowardsTheCaretOffset) {
    const Position pastTheMiddle{1, 4, 2, Side::kSource};
    // Offset 4 plus 2 trailing gives 6, which puts the position between carets 5 and 7.
    EXPECT_EQ(pastTheMiddle.CaretOffset(), 6);
    EXPECT_LT(pastTheMiddle, (Position{1, 7, 0, Side::kSource}));
    EXPECT_GT(pastTheMiddle, (Position{1, 5, 0, Side::kSource}));
}

TEST(Position, SideNumbersMatchTheStore) {
    EXPECT_EQ(nstore::SideIndex(Side::kSource), 0);
    EXPECT_EQ(nstore::SideIndex(Side::kTarget), 1);
    EXPECT_EQ(nstore::SideOf(1), Side::kTarget);
    // Just 1 means target here; the other numbers tried, negative ones included, fall back to
    // source.
    for (const int other : {0, 2, -1, 0x8000}) {
        EXPECT_EQ(nstore::SideOf(other), Side::kSource) << other;
    }
    EXPECT_FALSE(Position{}.IsSet());
    EXPECT_TRUE((Position{1, 0, 0, Side::kSource}).IsSet());
}

TEST(BySide, EachSideKeepsItsOwnValue) {
    // What the store keeps per side never lands in the other side's slot,
    // and a walk over both sides meets the source first.
    nstore::BySide<std::string> texts;
    std::string walked;
    for (const Side side : nstore::kBothSides) {
        texts[side] = side == Side::kSource ? "source" : "target";
        walked += texts[side] + "/";
    }
    EXPECT_EQ(walked, "source/target/");
    texts[Side::kTarget] += "!";
    // Reading through a const reference exercises the const subscript as well.
    const nstore::BySide<std::string>& read = texts;
    EXPECT_EQ(read[Side::kSource], "source");
    EXPECT_EQ(read[Side::kTarget], "target!");
    // A fresh array holds value-initialised entries on both sides.
    const nstore::BySide<int> counts;
    EXPECT_EQ(counts[Side::kSource], 0);
    EXPECT_EQ(counts[Side::kTarget], 0);
    EXPECT_EQ(nstore::OtherSide(Side::kSource), Side::kTarget);
    EXPECT_EQ(nstore::OtherSide(Side::kTarget), Side::kSource);
}

}  // namespace
