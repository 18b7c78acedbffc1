#include "client/app/quorinToolbarDock.h"

#include <gtest/gtest.h>

// A main window whose client area fills a 1400 x 900 screen below its bars.
TEST(QuorinToolbarDock, ABarLetGoOfNearAnEdgeDocksThereAndElsewhereFloats) {
    const DquorinBarRect client{0, 120, 1400, 760};
    struct Case {
        const char* what;
        DquorinBarRect bar;
        EquorinBarEdge edge;
    };
    const Case cases[] = {
        {"at the left edge", {2, 400, 350, 55}, EquorinBarEdge::kLeft},
        {"just past the reach on the left", {13, 400, 350, 55}, EquorinBarEdge::kNone},
        {"at the right edge", {1050, 400, 348, 55}, EquorinBarEdge::kRight},
        {"over the middle", {500, 400, 350, 55}, EquorinBarEdge::kNone},
        {"at the top", {500, 115, 350, 55}, EquorinBarEdge::kTop},
        {"at the bottom", {500, 830, 350, 55}, EquorinBarEdge::kBottom},
        {"in the top left corner, nearer the top", {6, 121, 350, 55}, EquorinBarEdge::kTop},
        {"beside the window, level with no row", {2, 900, 350, 55}, EquorinBarEdge::kNone},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QuorinBarDropEdge(client, c.bar), c.edge) << c.what;
    }
}
