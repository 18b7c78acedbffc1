/*
 * Checks the issuer of dictionary ids: which ids it gives out, and how its state is saved to bytes
 * and loaded again. Saving takes two calls, one with a null buffer to learn the length and one to
 * fill the buffer. The state is observed through the next id issued, which shows whether a load
 * replaced it or left it alone.
 */
#include "components/mtbridge/mtBridgeManageDictID.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "components/mtbridge/mtBridgeDataDict.h"

namespace {

TEST(CmtBridgeManageDictID, IdsAreUniqueSmallAndAvoidTheFixedOnes) {
    CmtBridgeManageDictID issuer;
    std::set<int> seen;
    // Counting both ends, the range has one number more than this, which leaves room for the
    // skipped 1260.
    const int usable = CmtBridgeManageDictID::kLastID - CmtBridgeManageDictID::kFirstID;
    for (int i = 0; i < usable; ++i) {
        CmtBridgeDataDict dict;
        dict.AssignDictID(issuer);
        int id = dict.GetID();
        ASSERT_TRUE(seen.insert(id).second) << id;
        ASSERT_GE(id, CmtBridgeManageDictID::kFirstID);
        ASSERT_LE(id, 4095);
        ASSERT_NE(id, 1260);
    }
    // Exhausted: the issuer starts over instead of failing.
    int again = issuer.IssueID();
    EXPECT_GE(again, CmtBridgeManageDictID::kFirstID);
    EXPECT_NE(again, 1260);
}

TEST(CmtBridgeManageDictID, SaveDataAsksTheLengthFirst) {
    CmtBridgeManageDictID issuer;
    issuer.IssueID();
    issuer.IssueID();
    int length = 0;
    issuer.SaveData(nullptr, &length);
    // Tag, next id and count take 4 bytes each and every issued id takes 2, so two ids need 16
    // bytes.
    ASSERT_EQ(length, 4 + 4 + 4 + 2 * 2);
    // SaveData writes a zero after the data that the length does not count, so the buffer needs
    // one byte more. The 0xCC fill makes that zero visible.
    std::vector<std::uint8_t> buffer(length + 1, 0xCC);
    int filled = length;
    issuer.SaveData(buffer.data(), &filled);
    EXPECT_EQ(filled, length);
    EXPECT_EQ(std::string(buffer.begin(), buffer.begin() + 4), "DIDM");
    EXPECT_EQ(buffer[length], 0);
}

TEST(CmtBridgeManageDictID, LoadDataTakesBackWhatSaveDataGave) {
    CmtBridgeManageDictID issuer;
    issuer.IssueID();
    issuer.IssueID();
    int length = 0;
    issuer.SaveData(nullptr, &length);
    std::vector<std::uint8_t> saved(length + 1);
    issuer.SaveData(saved.data(), &length);

    CmtBridgeManageDictID restored;
    ASSERT_EQ(restored.LoadData(saved.data(), length), 1);
    EXPECT_EQ(restored.IssueID(), issuer.IssueID());  // same next id, same issued set
    EXPECT_EQ(restored.LoadData(nullptr, 0), 1);      // no data: a fresh issuer
    EXPECT_EQ(restored.IssueID(), CmtBridgeManageDictID::kFirstID);
}

TEST(CmtBridgeManageDictID, LoadDataRefusesDamagedDataAndKeepsItsState) {
    CmtBridgeManageDictID issuer;
    issuer.IssueID();
    int length = 0;
    issuer.SaveData(nullptr, &length);
    std::vector<std::uint8_t> good(length + 1);
    issuer.SaveData(good.data(), &length);
    // Copies the saved bytes without the closing zero and changes one of them, so each bad input
    // has a single fault.
    auto with = [&](size_t at, std::uint8_t value) {
        std::vector<std::uint8_t> b(good.begin(), good.begin() + length);
        b[at] = value;
        return b;
    };
    const std::vector<std::vector<std::uint8_t>> bad = {
        with(0, 'X'),  // not "DIDM"
        with(4, 0),    // next id below the first
        with(8, 2),    // count larger than the ids present
        with(12, 1),   // id 1 is fixed
        std::vector<std::uint8_t>(good.begin(), good.begin() + 10),  // truncated
    };
    CmtBridgeManageDictID target;
    target.IssueID();
    target.IssueID();
    for (const auto& b : bad) {
        EXPECT_EQ(target.LoadData(b.data(), static_cast<int>(b.size())), 0);
    }
    // Two ids were issued before the loads, so the third comes next only if no refused load
    // touched the state.
    EXPECT_EQ(target.IssueID(), CmtBridgeManageDictID::kFirstID + 2);
}

}  // namespace
