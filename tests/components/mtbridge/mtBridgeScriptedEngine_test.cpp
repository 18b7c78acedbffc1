#include "components/mtbridge/mtBridgeScriptedEngine.h"

#include <gtest/gtest.h>

namespace {

CmtBridgeDataDictList listOf(std::initializer_list<std::pair<const char*, int>> entries) {
    CmtBridgeDataDictList list;
    for (const auto& [path, kind] : entries) {
        CmtBridgeDataDict dict;
        dict.SetPathName(path);
        dict.SetKind(kind);
        list.Add(dict);
    }
    return list;
}

int sendList(CmtBridgeScriptedEngine& engine, const CmtBridgeDataDictList& list) {
    CmtBridgeParam block;
    block.SetDictList(list);
    return engine.Request(eRequestTypeSetDictList, &block);
}

TEST(MtBridgeScriptedEngine, RefusesAChosenDictionaryByItsIndex) {
    CmtBridgeScriptedEngine engine;
    engine.RefuseDict("/b", 3, 2);
    CmtBridgeDataDictList list = listOf({{"/a", 3}, {"/b", 2}, {"/b", 3}});
    EXPECT_EQ(sendList(engine, list), 0);
    EXPECT_EQ(engine.GetResultCode(), -4022);
    EXPECT_EQ(CmtBridgeBase::RefusedDictIndex(engine.GetResultCode()), 2);
    EXPECT_EQ(sendList(engine, list), 0);
    EXPECT_EQ(sendList(engine, list), 1);  // twice only
    EXPECT_EQ(engine.GetResultCode(), 0);
    EXPECT_EQ(engine.GetRequests().size(), 3u);
}

TEST(MtBridgeScriptedEngine, ScriptedRefusalsSkipAndCount) {
    CmtBridgeScriptedEngine engine;
    engine.RefuseRequest(eRequestTypeSetTranSpec, -7, 1, 2);
    CmtBridgeParam block;
    std::vector<int> answers;
    for (int i = 0; i < 4; ++i) {
        answers.push_back(engine.Request(eRequestTypeSetTranSpec, &block));
    }
    EXPECT_EQ(answers, (std::vector<int>{1, 0, 0, 1}));
    EXPECT_EQ(engine.Request(eRequestTypeSetAttributeMode, &block), 1);
}

TEST(MtBridgeScriptedEngine, AnswersQuestionsAboutDictionaryFiles) {
    CmtBridgeScriptedEngine engine;
    engine.SetDictFile("/d/x", 5, "");
    CmtBridgeParam block;
    CmtBridgeDataDict dict;
    dict.SetPathName("/d/x");
    block.SetDictionaryData(dict);
    ASSERT_EQ(engine.Request(eRequestTypeGetDictKind, &block), 1);
    EXPECT_EQ(block.GetDictionaryData().GetKind(), 5);
    dict.SetDictName("named");
    block.SetDictionaryData(dict);
    ASSERT_EQ(engine.Request(eRequestTypeSetDictInfo, &block), 1);
    EXPECT_EQ(engine.GetStoredNames().at("/d/x"), "named");
    block.SetDictionaryData(CmtBridgeDataDict());
    block.GetDictionaryData().SetPathName("/d/x");
    ASSERT_EQ(engine.Request(eRequestTypeGetDictInfo, &block), 1);
    EXPECT_EQ(block.GetDictionaryData().GetDictName(), "named");
    block.GetDictionaryData().SetPathName("/d/unknown");
    EXPECT_EQ(engine.Request(eRequestTypeGetDictKind, &block), 0);
    EXPECT_EQ(engine.GetResultCode(), CmtBridgeScriptedEngine::kCodeNoSuchDict);
}

}  // namespace
