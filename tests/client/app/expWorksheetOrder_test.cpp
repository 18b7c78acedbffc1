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

}  // namespace
