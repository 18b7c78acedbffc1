#include "components/mtbridge/mtBridgeManageDictID.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "components/mtbridge/mtBridgeDataDict.h"

namespace {

TEST(CmtBridgeManageDictID, IdsAreUniqueSmallAndAvoidTheFixedOnes) {
    CmtBridgeManageDictID issuer;
    std::set<int> seen;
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
    ASSERT_EQ(length, 4 + 4 + 4 + 2 * 2);
    std::vector<std::uint8_t> buffer(length + 1, 0xCC);
    int filled = length;
    issuer.SaveData(buffer.data(), &filled);
    EXPECT_EQ(filled, length);
    EXPECT_EQ(std::string(buffer.begin(), buffer.begin() + 4), "DIDM");
    EXPECT_EQ(buffer[length], 0);
}

}  // namespace
