#include "client/app/quorinToolbarDock.h"

#include <gtest/gtest.h>

// A main window that fills a 1400 x 900 screen, its client area below its
// title and menu bar; the pointer where a dragged bar is let go.
TEST(QuorinToolbarDock, ABarDocksAtTheEdgeThePointerIsLetGoAtAndElsewhereFloats) {
    const DquorinBarRect window{0, 0, 1400, 900};
    const DquorinBarRect client{0, 60, 1400, 840};
    struct Case {
        const char* what;
        DquorinBarPoint pointer;
        EquorinBarEdge edge;
    };
    const Case cases[] = {
        {"at the left edge of the screen", {0, 400}, EquorinBarEdge::kLeft},
        {"just inside the reach on the left", {11, 400}, EquorinBarEdge::kLeft},
        {"just past the reach on the left", {12, 400}, EquorinBarEdge::kNone},
        {"at the right edge of the screen", {1399, 400}, EquorinBarEdge::kRight},
        {"just past the reach on the right", {1387, 400}, EquorinBarEdge::kNone},
        {"at the bottom edge of the screen", {700, 899}, EquorinBarEdge::kBottom},
        {"at the top edge of the screen, over the title", {700, 0}, EquorinBarEdge::kTop},
        {"over the menu bar", {700, 40}, EquorinBarEdge::kTop},
        {"at the top of the client area", {700, 65}, EquorinBarEdge::kTop},
        {"over the middle", {700, 400}, EquorinBarEdge::kNone},
        {"in the top left corner, further out above", {3, 62}, EquorinBarEdge::kTop},
        {"in the bottom right corner, further out right", {1399, 895}, EquorinBarEdge::kRight},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QuorinBarDropEdge(window, client, c.pointer), c.edge) << c.what;
    }
}

// A smaller window in the middle of the screen: the pointer let go just
// outside its edge still docks, far beside it floats.
TEST(QuorinToolbarDock, APointerBesideTheWindowDocksOnlyWithinTheReach) {
    const DquorinBarRect window{200, 100, 800, 600};
    const DquorinBarRect client{204, 150, 792, 546};
    EXPECT_EQ(QuorinBarDropEdge(window, client, {190, 400}), EquorinBarEdge::kLeft);
    EXPECT_EQ(QuorinBarDropEdge(window, client, {1005, 400}), EquorinBarEdge::kRight);
    EXPECT_EQ(QuorinBarDropEdge(window, client, {150, 400}), EquorinBarEdge::kNone);
    EXPECT_EQ(QuorinBarDropEdge(window, client, {600, 800}), EquorinBarEdge::kNone);
}
