/*
 * Checks how a dictionary list keeps its order, searches and reaches its limit, how a refusal code
 * maps to a list index, and how one entry picks its file extension. Dict builds the entries from a
 * path, a name and a kind. The first test changes a single list step by step, so an index expected
 * late in it depends on the calls before.
 */
#include "components/mtbridge/mtBridgeDataDictList.h"

#include <gtest/gtest.h>

#include "components/mtbridge/mtBridgeBase.h"

namespace {

CmtBridgeDataDict Dict(const char* path, const char* name, int kind) {
    CmtBridgeDataDict dict;
    dict.SetPathName(path);
    dict.SetDictName(name);
    dict.SetKind(kind);
    return dict;
}

TEST(CmtBridgeDataDictList, KeepsEngineOrderAndFindsByPathOrName) {
    CmtBridgeDataDictList list;
    list.Add(Dict("/d/a", "A", 3));
    list.Add(Dict("/d/b", "B", 2));
    EXPECT_TRUE(list.Insert(0, Dict("/d/c", "C", 4)));
    // An index past the end appends, giving C, A, B, A2; a negative index is refused.
    EXPECT_TRUE(list.Insert(99, Dict("/d/a", "A2", 3)));
    EXPECT_FALSE(list.Insert(-1, Dict("/d/x", "X", 3)));
    ASSERT_EQ(list.GetCount(), 4);
    EXPECT_EQ(list.GetAt(0)->GetDictName(), "C");
    EXPECT_EQ(list.GetAt(3)->GetDictName(), "A2");
    EXPECT_EQ(list.GetAt(4), nullptr);
    EXPECT_EQ(list.GetAt(-1), nullptr);

    EXPECT_EQ(list.Find("/d/b"), 2);
    EXPECT_EQ(list.Find("/D/B"), -1);  // paths keep their case
    EXPECT_EQ(list.Find2("A2"), 3);
    ASSERT_NE(list.GetWriteUserDicInfo(), nullptr);
    EXPECT_EQ(list.GetWriteUserDicInfo()->GetDictName(), "B");

    // Both entries with this path go, A and A2, and the answer is the number removed; C and B
    // stay.
    EXPECT_EQ(list.RemoveForDictPath("/d/a"), 2);
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_FALSE(list.ReplaceAt(2, Dict("/d/z", "Z", 3)));
    // Z replaces B, the one entry of kind 2, so no writable user dictionary is left.
    EXPECT_TRUE(list.ReplaceAt(1, Dict("/d/z", "Z", 3)));
    EXPECT_FALSE(list.IsWriteUserDic());
    EXPECT_FALSE(list.RemoveAt(2));
    EXPECT_TRUE(list.RemoveAt(0));
    EXPECT_EQ(list.GetAt(0)->GetDictName(), "Z");
}

TEST(CmtBridgeDataDictList, IsOverLimitAtTheEngineMaximum) {
    CmtBridgeDataDictList list;
    for (int i = 0; i < CmtBridgeDataDictList::kMaxDicts - 1; ++i) {
        list.Add(Dict("/p", "n", 3));
    }
    // The limit is reached at kMaxDicts itself, so one entry fewer still passes.
    EXPECT_FALSE(list.IsOverLimit());
    list.Add(Dict("/p", "n", 3));
    EXPECT_TRUE(list.IsOverLimit());
}

TEST(CmtBridgeBase, RefusedDictIndexCoversTheTwentyCodes) {
    EXPECT_EQ(CmtBridgeBase::RefusedDictIndex(-4020), 0);
    // The index is -4020 minus the code, so -4039 gives 19.
    EXPECT_EQ(CmtBridgeBase::RefusedDictIndex(-4039), 19);
    EXPECT_EQ(CmtBridgeBase::RefusedDictIndex(-4019), -1);
    EXPECT_EQ(CmtBridgeBase::RefusedDictIndex(-4040), -1);
    EXPECT_EQ(CmtBridgeBase::RefusedDictIndex(0), -1);
}

TEST(CmtBridgeDataDict, ClearResetsAndExtensionsFollowKindAndDirection) {
    CmtBridgeDataDict dict = Dict("/d/a", "A", 8);
    dict.SetYougo(true);
    EXPECT_EQ(dict.GetDictExt(0), ".ldc");
    EXPECT_EQ(dict.GetDictExt(1), ".jld");
    dict.SetKind(3);
    EXPECT_EQ(dict.GetDictExt(0), ".udc");
    EXPECT_EQ(dict.GetDictExt(1), ".jdc");
    dict.Clear();
    EXPECT_EQ(dict, CmtBridgeDataDict());
}

}  // namespace
