#include "client/modules/tdic/tdicDictSource.h"

#include <gtest/gtest.h>

#include "support/tempDir.h"

namespace {

TEST(TdicDictSource, SourceRoundTripSwapAndBulkRegistration) {
    testsupport::TempDir dir;
    dir.Write("in.txt", "data\tdeeta\t1\r\n\r\nno equivalent\n\tno headword\ncompiler\tkonpaira\n");
    DtdicEntries entries;
    size_t skipped = 0;
    ASSERT_EQ(TdicReadDictSource(dir.File("in.txt"), entries, &skipped), 0);
    EXPECT_EQ(skipped, 2u);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].second.pos, 1);
    EXPECT_EQ(entries[1].second.pos, 0);

    ASSERT_EQ(TdicWriteDictSource(dir.File("out.txt"), TdicSwapDictSource(entries)), 0);
    EXPECT_EQ(dir.Read("out.txt"), "deeta\tdata\t1\r\nkonpaira\tcompiler\t0\r\n");
    EXPECT_NE(TdicReadDictSource(dir.File("missing.txt"), entries, nullptr), 0);

    // Bulk registration goes into a writable dictionary only.
    {
        gloss::CglossUserDict dict;
        ASSERT_EQ(dict.Open(dir.File("user.udc"), true, 2, true), 0);
    }
    ASSERT_EQ(TdicPutIntoDictionary(dir.File("user.udc"), entries), 0);
    DtdicEntries back;
    ASSERT_EQ(TdicReadDictionary(dir.File("user.udc"), back), 0);
    EXPECT_EQ(back.size(), 2u);
    EXPECT_NE(TdicPutIntoDictionary(dir.File("none.udc"), entries), 0);
}

}  // namespace
