/*
 * Checks how the bar's rectangle becomes the placement of two panes: one is raised to at least 200
 * by 80, the other takes the rectangle's own size, even zero.
 */
#include <gtest/gtest.h>

#include "client/app/expControlBarLayout.h"

namespace {

TEST(ControlBarLayout, EquivalentsKeepTheirMinimumAndMemoryGetsTheRealSize) {
    std::optional<DquorinPanePlacement> equiv = EquivPanePlacement({4, 20, 124, 70});
    ASSERT_TRUE(equiv);
    EXPECT_EQ(equiv->x, 4);
    EXPECT_EQ(equiv->y, 20);
    EXPECT_EQ(equiv->width, 200);
    EXPECT_EQ(equiv->height, 80);
    std::optional<DquorinPanePlacement> tm = TmPanePlacement({4, 20, 124, 70});
    ASSERT_TRUE(tm);
    EXPECT_EQ(tm->width, 120);
    EXPECT_EQ(tm->height, 50);
    tm = TmPanePlacement({0, 0, 0, 0});
    ASSERT_TRUE(tm);
    EXPECT_EQ(tm->width, 0);
}

TEST(ControlBarLayout, ABarNotYetLaidOutPlacesNothing) {
    const DquorinRect notLaidOut[] = {{-1, -1, 100, 100}, {0, 0, -1, 100}, {0, 0, 100, -1}};
    for (const DquorinRect& r : notLaidOut) {
        EXPECT_FALSE(EquivPanePlacement(r));
        EXPECT_FALSE(TmPanePlacement(r));
    }
    // A left edge of -1 alone is a valid position; only together with a top of -1 does it place
    // nothing.
    EXPECT_TRUE(TmPanePlacement({-1, 0, 100, 100}));
}

}  // namespace
