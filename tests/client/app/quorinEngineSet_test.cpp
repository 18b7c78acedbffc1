/*
 * Checks how LoadEngineSet builds its rows from numbered string entries, first with the program's
 * own strings and then with a small table that has faults in it.
 */
#include <gtest/gtest.h>

#include <map>

#include "client/app/quorinEngineSet.h"

namespace {

TEST(LoadEngineSet, BuildsTheRowsOfEachMode) {
    std::vector<DengineSet> rows;
    ASSERT_TRUE(LoadEngineSet(false, LoadEngineSetString, &rows));
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].direction, 0);
    EXPECT_EQ(rows[0].progId, "QuorinSrvEJ.DocumentA.qn18");
    EXPECT_EQ(rows[0].serverFile, "ej/bin/qnej18A.srv");
    EXPECT_EQ(rows[3].direction, 1);

    ASSERT_TRUE(LoadEngineSet(true, LoadEngineSetString, &rows));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].progId, "QuorinSrvJE.DocumentM.qn18");
}

TEST(LoadEngineSet, AMissingEntryOrSeparatorFailsKeepingTheRowsBuilt) {
    // Entry 600 announces three rows; each row is direction, progId and file separated by
    // newlines. Entry 602 lacks its second separator, so loading stops with only the row of 601
    // built.
    std::map<int, std::string> table = {{600, "3"}, {601, "0\nA\nej/a"}, {602, "1\nB-no-file"}};
    auto load = [&](int id) -> std::optional<std::string> {
        auto found = table.find(id);
        return found == table.end() ? std::nullopt : std::optional<std::string>(found->second);
    };
    std::vector<DengineSet> rows;
    EXPECT_FALSE(LoadEngineSet(false, load, &rows));
    EXPECT_EQ(rows.size(), 1u);
    table[602] = "1\nB\nje/b";
    EXPECT_FALSE(LoadEngineSet(false, load, &rows));  // 603 is missing
    // Two rows and not three: the row left by the earlier call was cleared before loading.
    EXPECT_EQ(rows.size(), 2u);
    // The other mode finds no usable entries in this table, and the old rows are still cleared.
    EXPECT_FALSE(LoadEngineSet(true, load, &rows));
    EXPECT_TRUE(rows.empty());
}

}  // namespace
