#include "client/modules/bookmark/bookmarkMgr.h"

#include <gtest/gtest.h>

#include "client/modules/data/store/dataNBase.h"
#include "support/tempDir.h"

namespace {

TEST(BookmarkMgr, AnswersZeroUntilTheLimit) {
    testsupport::TempDir dir;
    CdataNBase store;
    ASSERT_EQ(store.Init(nullptr, 0x100, "/", dir.Folder().c_str(), 1), 0);
    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(store.InsertSent(i, "s", "", 0, 0, 0, nullptr, 1, 0), 0);
    }
    store.SetCategories({{"A", 0}});
    CbookmarkMgr mgr;
    EXPECT_EQ(mgr.CanAdd(1, 5), 0);
    EXPECT_EQ(mgr.CanAdd(1, 10000), 0);
    EXPECT_EQ(mgr.CanAdd(1, 10001), 1);
    EXPECT_EQ(mgr.CanAdd(3, 2), 2);
    ASSERT_EQ(store.MarkRange(2, 4, 1), 0);
    mgr.Recount(store);
    EXPECT_EQ(mgr.GetCount(), 3);
    EXPECT_EQ(mgr.CanAdd(1, 9997), 0);
    EXPECT_EQ(mgr.CanAdd(1, 9998), 1);
}

}  // namespace
