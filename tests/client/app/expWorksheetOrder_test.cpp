#include <gtest/gtest.h>

#include <vector>

#include "client/app/expWorksheetOrder.h"

namespace {

std::vector<int> OpenInOrder(const std::vector<int>& kinds) {
    std::vector<int> list;
    for (int kind : kinds) {
        list.insert(list.begin() + static_cast<long>(WorksheetInsertPosition(list, kind)), kind);
    }
    return list;
}

TEST(WorksheetOrder, NewWindowsCollectBehindTheirKind) {
    EXPECT_EQ(OpenInOrder({0, 1, 2, 0, 1}), (std::vector<int>{0, 0, 1, 1, 2}));
    EXPECT_EQ(OpenInOrder({2, 1, 0, 2}), (std::vector<int>{2, 2, 1, 0}));
    EXPECT_EQ(OpenInOrder({}), std::vector<int>{});
}

TEST(WorksheetOrder, TheLastWebSheetIsTheOneLaterInTheList) {
    EXPECT_EQ(LastWebSheet({0, 2, 1, 2}), 3);
    EXPECT_EQ(LastWebSheet({0, 1}), -1);
}

// A window that closes gives way to a listed one, never to a document the
// program keeps out of sight.
TEST(WorksheetOrder, AClosedWindowGivesWayToAListedOne) {
    // JE closed from EJ, WEB-EJ (hidden), web: EJ shows, not WEB-EJ.
    EXPECT_EQ(SheetAfterRemoval({true, false, true}, 2), 0);
    // The first window closed: the next listed one.
    EXPECT_EQ(SheetAfterRemoval({false, true}, 0), 1);
    // Only hidden ones left: none shows.
    EXPECT_EQ(SheetAfterRemoval({false, false}, 2), -1);
}

}  // namespace
