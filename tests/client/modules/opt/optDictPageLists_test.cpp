// The dictionary page's editing of its copy: putting dictionaries into use
// and out of it, their order, the one write dictionary, terminology marks,
// and dictionaries that join, leave or replace one another.
#include <gtest/gtest.h>

#include "client/modules/opt/dict/optDictPageLists.h"

namespace {

using Indexes = std::vector<std::int32_t>;

// Used: basic, the write dictionary "mine" (a terminology dictionary);
// available: read dictionaries "a" and "c" and the technical "tech".
class OptDictPageListsTest : public testing::Test {
  protected:
    OptDictPageListsTest() {
        copy.Add(1, "basic", "/sys/basic", 1, 0, 1, 0);
        copy.Add(2, "mine", "/u/mine", 1, 0x10, 5, 1);
        copy.Add(3, "a", "/u/a", 0, 0x20, 6, 0);
        copy.Add(4, "tech", "/sys/tech", 0, 0, 7, 0);
        copy.Add(3, "c", "/u/c", 0, 0, 8, 0);
        copy.m_active = {0, 1};
        copy.m_available = {2, 3, 4};
    }

    // An engine that accepts every file and names it after the path.
    OptDictRegisterRequest Accepting(int kind = 3, int id = 40) {
        return [this, kind, id](CoptDictRequest& request) {
            requested.push_back(request.entry->m_strPath);
            request.entry->m_nKind = kind;
            request.entry->m_strName = "engine name";
            request.entry->m_color = 0x77;
            request.entry->m_nID = id;
            return 0;
        };
    }
    OptDictRegisterRequest Refusing() {
        return [this](CoptDictRequest& request) {
            requested.push_back(request.entry->m_strPath);
            return -2;
        };
    }

    CoptDictData copy;
    CoptDictPageLists lists{copy};
    std::vector<std::string> requested;
};

TEST_F(OptDictPageListsTest, AddToUsedInsertsBeforeTheSelectedUsedRowAndKeepsTheKind) {
    const auto rows = lists.AddToUsed(0, 1);
    ASSERT_TRUE(rows);
    EXPECT_EQ(copy.m_active, (Indexes{0, 2, 1}));
    EXPECT_EQ(copy.m_available, (Indexes{3, 4}));
    EXPECT_EQ(rows->used, 1);
    EXPECT_EQ(rows->available, 0);
    EXPECT_EQ(copy.m_entries[2]->m_nUsed, 1);
    EXPECT_EQ(copy.m_entries[2]->m_nKind, 3);

    // Without a used selection it goes to the top; the last available row
    // hands the selection to the new last row.
    const auto last = lists.AddToUsed(1, -1);
    ASSERT_TRUE(last);
    EXPECT_EQ(copy.m_active.front(), 4);
    EXPECT_EQ(last->available, 0);
}

TEST_F(OptDictPageListsTest, ElevenDictionariesInUseIsTheCeiling) {
    for (int i = 0; i < 8; ++i) {
        copy.Add(3, "u", "/u/u" + std::to_string(i), 1, 0, 100 + i, 0);
        copy.m_active.push_back(static_cast<std::int32_t>(copy.m_entries.size() - 1));
    }
    ASSERT_EQ(lists.UsedCount(), 10);
    ASSERT_TRUE(lists.AddToUsed(0, 0));
    EXPECT_FALSE(lists.AddToUsed(0, 0));
    EXPECT_EQ(lists.UsedCount(), kOptDictMaxUsed);
}

TEST_F(OptDictPageListsTest, RemovingTheWriteDictionaryLeavesNoneAndReturnsItInEntryOrder) {
    ASSERT_TRUE(lists.AddToUsed(2, 0));         // "c" (index 4) into use
    const auto rows = lists.RemoveFromUsed(2);  // "mine" (index 1)
    ASSERT_TRUE(rows);
    EXPECT_EQ(copy.m_available, (Indexes{1, 2, 3}));
    EXPECT_EQ(rows->available, 0);
    EXPECT_EQ(rows->used, 1);  // the new last row
    const CoptDictParam& mine = *copy.m_entries[1];
    EXPECT_EQ(mine.m_nKind, 3);
    EXPECT_EQ(mine.m_nYougo, 0);
    EXPECT_EQ(mine.m_nUsed, 0);
    for (const auto& e : copy.m_entries) {
        EXPECT_NE(e->m_nKind, 2);
    }
    // Back into use it is a read dictionary without the mark.
    ASSERT_TRUE(lists.AddToUsed(0, 0));
    EXPECT_EQ(lists.UsedEntry(0)->m_nYougo, 0);
    EXPECT_EQ(lists.UsedEntry(0)->m_nKind, 3);
}

TEST_F(OptDictPageListsTest, TheBasicDictionaryNeverLeavesUse) {
    EXPECT_FALSE(lists.RemoveFromUsed(0));
    EXPECT_FALSE(lists.ToggleTerminology(0));
    EXPECT_EQ(copy.m_active, (Indexes{0, 1}));
}

TEST_F(OptDictPageListsTest, MovesStopAtTheEnds) {
    EXPECT_EQ(lists.MoveUp(0), -1);
    EXPECT_EQ(lists.MoveDown(1), -1);
    EXPECT_EQ(lists.MoveDown(0), 1);
    EXPECT_EQ(copy.m_active, (Indexes{1, 0}));
    EXPECT_EQ(lists.MoveUp(1), 0);
    EXPECT_EQ(copy.m_active, (Indexes{0, 1}));
    EXPECT_EQ(lists.MoveUp(7), -1);
}

TEST_F(OptDictPageListsTest, ANewWriteDictionaryTurnsThePreviousOneIntoAReadDictionary) {
    ASSERT_TRUE(lists.AddToUsed(0, -1));  // "a" at row 0
    EXPECT_FALSE(lists.MakeReadDictionary(0));
    ASSERT_TRUE(lists.MakeWriteDictionary(0));
    EXPECT_EQ(copy.m_entries[2]->m_nKind, 2);
    EXPECT_EQ(copy.m_entries[1]->m_nKind, 3);
    EXPECT_FALSE(lists.MakeWriteDictionary(0));
    ASSERT_TRUE(lists.MakeReadDictionary(0));
    EXPECT_EQ(copy.m_entries[2]->m_nKind, 3);
}

TEST_F(OptDictPageListsTest, RemovingAnEntryShiftsTheLaterIndexesOfBothLists) {
    const auto row = lists.RemoveEntry(false, 0);  // "a", index 2
    ASSERT_TRUE(row);
    EXPECT_EQ(*row, 0);
    EXPECT_EQ(copy.m_entries.size(), 4u);
    EXPECT_EQ(copy.m_available, (Indexes{2, 3}));
    EXPECT_EQ(lists.AvailableEntry(1)->m_strName, "c");
    EXPECT_EQ(copy.m_active, (Indexes{0, 1}));
    EXPECT_EQ(lists.RemoveEntry(false, 1), 0);  // the last row: the new last row
    EXPECT_FALSE(lists.RemoveEntry(true, 5));
}

TEST_F(OptDictPageListsTest, AMovedUsedDictionaryKeepsItsRowKindUseAndTerminologyMark) {
    ASSERT_TRUE(lists.ReplaceEntry(true, 1, "/dl/mine", "moved", Accepting(2)));
    EXPECT_EQ(requested, (std::vector<std::string>{"/dl/mine"}));
    ASSERT_EQ(lists.UsedCount(), 2);
    const CoptDictParam& moved = *lists.UsedEntry(1);
    EXPECT_EQ(moved.m_strPath, "/dl/mine");
    EXPECT_EQ(moved.m_strName, "moved");
    EXPECT_EQ(moved.m_nKind, 2);
    EXPECT_EQ(moved.m_nUsed, 1);
    EXPECT_EQ(moved.m_nYougo, 1);
    EXPECT_EQ(moved.m_color, 0x77u);
    EXPECT_EQ(moved.m_nLoadID, 40);
    EXPECT_EQ(copy.m_entries.size(), 5u);
    EXPECT_EQ(copy.FindPath("/u/mine"), -1);
}

TEST_F(OptDictPageListsTest, AReplacementTheEngineRefusesKeepsTheRow) {
    EXPECT_FALSE(lists.ReplaceEntry(true, 1, "/dl/mine", "moved", Refusing()));
    EXPECT_EQ(lists.UsedEntry(1)->m_strPath, "/u/mine");
    EXPECT_FALSE(lists.InsertRegisteredEntry(false, "/x", "x", -1, Refusing()));
    EXPECT_EQ(copy.m_entries.size(), 5u);
}

TEST_F(OptDictPageListsTest, AFullUsedListTakesARegisteredDictionaryIntoTheAvailableList) {
    for (int i = 0; i < 9; ++i) {
        copy.Add(3, "u", "/u/u" + std::to_string(i), 1, 0, 100 + i, 0);
        copy.m_active.push_back(static_cast<std::int32_t>(copy.m_entries.size() - 1));
    }
    const auto place = lists.InsertRegisteredEntry(true, "/u/new", "new", 0, Accepting(2));
    ASSERT_TRUE(place);
    EXPECT_FALSE(place->used);
    EXPECT_EQ(place->row, 3);
    EXPECT_EQ(lists.AvailableEntry(3)->m_nKind, 3);  // a write dictionary enters as a read one
    EXPECT_EQ(lists.AvailableEntry(3)->m_nUsed, 0);
}

TEST_F(OptDictPageListsTest, DanglingPositionsAreDropped) {
    copy.m_entries.push_back(nullptr);
    copy.m_available = {2, 9, 5, 3};
    lists.DropDanglingPositions();
    EXPECT_EQ(copy.m_available, (Indexes{2, 3}));
}

}  // namespace
