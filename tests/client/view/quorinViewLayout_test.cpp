#include "client/view/quorinViewLayout.h"

#include <gtest/gtest.h>

namespace {

// Lines of 16 pixels and a margin of 4: the split needs 36 pixels plus the
// upper pane's height.
const DviewPaneMetrics kMetrics{16, 4};

TEST(QuorinViewLayout, ResizeCollapsesAndRestoresTheSplit) {
    // Too short for an upper pane of 200: only the upper pane, activated.
    DviewLayoutChange c = ResizeChange(kViewModeSplit, 235, 200, kMetrics);
    EXPECT_EQ(c.mode, kViewModeUpper);
    EXPECT_EQ(c.activate, 1);
    // Tall enough again: split at the old boundary (the height is untouched).
    c = ResizeChange(kViewModeUpper, 236, 200, kMetrics);
    EXPECT_EQ(c.mode, kViewModeSplit);
    EXPECT_FALSE(c.setUpperHeight);
    // Already collapsed to the upper pane: no second activation.
    c = ResizeChange(kViewModeUpper, 100, 200, kMetrics);
    EXPECT_EQ(c.mode, kViewModeUpper);
    EXPECT_EQ(c.activate, 0);
    // The lower pane alone never changes on a resize.
    EXPECT_EQ(ResizeChange(kViewModeLower, 10, 200, kMetrics).mode, kViewModeLower);
    // A collapsed upper height keeps the upper pane alone.
    EXPECT_EQ(ResizeChange(kViewModeUpper, 2000, kUpperCollapsed, kMetrics).mode, kViewModeUpper);
}

TEST(QuorinViewLayout, ReleasingTheBoundary) {
    struct Row {
        int y;
        int mode;
        int upperHeight;
        int activate;
        int barTop;
    };
    // A client of 400 with a bar of 4: the edges are 36 pixels deep.
    const Row rows[] = {
        {0, kViewModeLower, kLowerCollapsed, 2, 0},
        {35, kViewModeLower, kLowerCollapsed, 2, 0},
        {36, kViewModeSplit, 36, 0, 36},
        {200, kViewModeSplit, 200, 0, 200},
        {364, kViewModeSplit, 364, 0, 364},
        {365, kViewModeUpper, kUpperCollapsed, 1, 396},
    };
    for (const Row& r : rows) {
        const DviewLayoutChange c = ReleaseChange(r.y, 400, 4, kMetrics);
        EXPECT_EQ(c.mode, r.mode) << r.y;
        EXPECT_EQ(c.upperHeight, r.upperHeight) << r.y;
        EXPECT_EQ(c.activate, r.activate) << r.y;
        EXPECT_EQ(c.barTop, r.barTop) << r.y;
    }
}

TEST(QuorinViewLayout, DoubleClickTogglesBetweenInitialModeAndHalfSplit) {
    DviewLayoutChange c = DoubleClickChange(kViewModeSplit, kViewModeLower, 400, 0);
    EXPECT_EQ(c.mode, kViewModeLower);
    EXPECT_EQ(c.upperHeight, kLowerCollapsed);
    EXPECT_EQ(c.activate, 2);
    c = DoubleClickChange(kViewModeLower, kViewModeLower, 401, 0);
    EXPECT_EQ(c.mode, kViewModeSplit);
    EXPECT_EQ(c.upperHeight, 200);
    c = DoubleClickChange(kViewModeSplit, kViewModeUpper, 400, 4);
    EXPECT_EQ(c.mode, kViewModeUpper);
    EXPECT_EQ(c.barTop, 396);
}

TEST(QuorinViewLayout, BarAndDragStayInsideTheClient) {
    EXPECT_EQ(BarTop(kViewModeSplit, 400, 4, 100), 100);
    EXPECT_EQ(BarTop(kViewModeSplit, 400, 4, 398), 396);
    EXPECT_EQ(BarTop(kViewModeLower, 400, 4, 100), 0);
    EXPECT_EQ(BarTop(kViewModeUpper, 400, 4, 100), 396);
    EXPECT_EQ(ClampDrag(-5, 400, 4), 0);
    EXPECT_EQ(ClampDrag(500, 400, 4), 396);
    EXPECT_EQ(ClampDrag(0, 2, 4), 0);
}

}  // namespace
