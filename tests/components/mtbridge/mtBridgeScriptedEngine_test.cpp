/*
 * Checks the scripted engine that other tests use in place of a real one: refusals set in advance,
 * answers about dictionary files, and translations that finish at once, later or never. A test
 * first scripts the engine, then sends requests with a parameter block and reads the result code.
 * With a sink, a translation ends in a command queued on the poster, and the text is fetched by a
 * second request. Without a sink the text is ready when the first request returns.
 */
#include "components/mtbridge/mtBridgeScriptedEngine.h"

#include <gtest/gtest.h>

#include <memory>

#include "components/mtbridge/mtBridgeResultCode.h"
#include "support/countingCompletionSink.h"
#include "support/queuedCommandPoster.h"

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

// The answer is 1 when the engine takes the list and 0 when it refuses; the reason is then in
// GetResultCode.
int sendList(CmtBridgeScriptedEngine& engine, const CmtBridgeDataDictList& list) {
    CmtBridgeParam block;
    block.SetDictList(list);
    return engine.Request(eRequestTypeSetDictList, &block);
}

TEST(MtBridgeScriptedEngine, RefusesAChosenDictionaryByItsIndex) {
    CmtBridgeScriptedEngine engine;
    // Path and kind must both match, so the entry with "/b" and kind 2 passes and the one at index
    // 2 is refused. The code is -4020 - 2 = -4022. The last argument is how many times to refuse.
    engine.RefuseDict("/b", 3, 2);
    CmtBridgeDataDictList list = listOf({{"/a", 3}, {"/b", 2}, {"/b", 3}});
    EXPECT_EQ(sendList(engine, list), 0);
    EXPECT_EQ(engine.GetResultCode(), -4022);
    EXPECT_EQ(CmtBridgeBase::RefusedDictIndex(engine.GetResultCode()), 2);
    EXPECT_EQ(sendList(engine, list), 0);
    EXPECT_EQ(sendList(engine, list), 1);  // twice only
    EXPECT_EQ(engine.GetResultCode(), 0);
    // Refused requests are recorded as well as the accepted one.
    EXPECT_EQ(engine.GetRequests().size(), 3u);
}

TEST(MtBridgeScriptedEngine, ScriptedRefusalsSkipAndCount) {
    CmtBridgeScriptedEngine engine;
    // The last two arguments let one request through and then refuse two, which gives 1, 0, 0, 1.
    engine.RefuseRequest(eRequestTypeSetTranSpec, -7, 1, 2);
    CmtBridgeParam block;
    std::vector<int> answers;
    for (int i = 0; i < 4; ++i) {
        answers.push_back(engine.Request(eRequestTypeSetTranSpec, &block));
    }
    EXPECT_EQ(answers, (std::vector<int>{1, 0, 0, 1}));
    // The script is tied to its request type, so another type is answered as usual.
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
    // Only the path is filled in, so the name read back must come from the engine and not from the
    // block.
    block.GetDictionaryData().SetPathName("/d/x");
    ASSERT_EQ(engine.Request(eRequestTypeGetDictInfo, &block), 1);
    EXPECT_EQ(block.GetDictionaryData().GetDictName(), "named");
    block.GetDictionaryData().SetPathName("/d/unknown");
    EXPECT_EQ(engine.Request(eRequestTypeGetDictKind, &block), 0);
    EXPECT_EQ(engine.GetResultCode(), CmtBridgeScriptedEngine::kCodeNoSuchDict);
}

}  // namespace

namespace {

// The sink chooses the mode: with one the translation completes through the poster, with null it
// is done within the request.
CmtBridgeParam translateBlock(std::string_view text,
                              const std::shared_ptr<CountingCompletionSink>& sink) {
    CmtBridgeParam block;
    block.SetTranslateOriginalText(0, text);
    block.SetTranslateSink(sink);
    return block;
}

TEST(MtBridgeScriptedEngine, AsynchronousTranslationPostsOnceAndNumbersItsResult) {
    QueuedCommandPoster poster;
    CmtBridgeScriptedEngine engine(1, &poster);
    engine.ScriptTranslation("src", "text", "info");
    // Held means that the translation is accepted but its completion waits for ReleaseHeld, which
    // lets the test look at the state in between.
    engine.SetAnswer(CmtBridgeScriptedEngine::kAnswerHeld);
    const auto sink = std::make_shared<CountingCompletionSink>();
    CmtBridgeParam block = translateBlock("src", sink);
    ASSERT_EQ(engine.Request(eRequestTypeTranslate, &block), 1);
    const std::uint32_t sequence = block.GetTranslateSequence();
    EXPECT_NE(sequence, 0u);
    EXPECT_EQ(poster.Pending(), 0u);

    CmtBridgeParam result;
    EXPECT_EQ(engine.Request(eRequestTypeTranslateResult, &result), 0);
    EXPECT_EQ(engine.GetResultCode(), mtcode::kTranslationPending);
    CmtBridgeParam second = translateBlock("other", sink);
    // One translation at a time: a second is refused as busy while the first is pending, and the
    // first still completes below.
    EXPECT_EQ(engine.Request(eRequestTypeTranslate, &second), 0);
    EXPECT_EQ(engine.GetResultCode(), mtcode::kTranslationBusy);

    engine.ReleaseHeld();
    // The second release finds nothing held, so one command is queued, not two.
    engine.ReleaseHeld();
    ASSERT_EQ(poster.Pending(), 1u);
    ASSERT_TRUE(poster.Take()->Complete());
    EXPECT_EQ(sink->count, 1);
    // The same number appears in the block, the sink and the result, so a caller can match a
    // completion to its request.
    EXPECT_EQ(sink->last, sequence);
    ASSERT_EQ(engine.Request(eRequestTypeTranslateResult, &result), 1);
    EXPECT_EQ(result.GetTranslateText(), "text");
    EXPECT_EQ(result.GetTranslateInfoBytes(), "info");
    EXPECT_EQ(result.GetTranslateSequence(), sequence);
}

TEST(MtBridgeScriptedEngine, BreakStopsAPendingTranslationWithoutACompletion) {
    QueuedCommandPoster poster;
    CmtBridgeScriptedEngine engine(0, &poster);
    engine.SetAnswer(CmtBridgeScriptedEngine::kAnswerHeld);
    CmtBridgeParam block = translateBlock("src", std::make_shared<CountingCompletionSink>());
    ASSERT_EQ(engine.Request(eRequestTypeTranslate, &block), 1);
    EXPECT_EQ(engine.Request(eRequestTypeBreakTranslate, nullptr), 1);
    // Breaking dropped the held translation, so the release has nothing to post and no result can
    // be fetched.
    engine.ReleaseHeld();
    EXPECT_EQ(poster.Pending(), 0u);
    CmtBridgeParam result;
    EXPECT_EQ(engine.Request(eRequestTypeTranslateResult, &result), 0);
    EXPECT_EQ(engine.GetResultCode(), mtcode::kNoTranslation);

    // Never-answering engines leave the completion to the caller's watchdog.
    engine.SetAnswer(CmtBridgeScriptedEngine::kAnswerNever);
    // The break also left the engine free, or this request would be refused as busy.
    ASSERT_EQ(engine.Request(eRequestTypeTranslate, &block), 1);
    EXPECT_EQ(poster.Pending(), 0u);
    // Without a sink the translation is there when Request returns.
    CmtBridgeScriptedEngine sync(0, &poster);
    CmtBridgeParam now = translateBlock("same", nullptr);
    ASSERT_EQ(sync.Request(eRequestTypeTranslate, &now), 1);
    ASSERT_EQ(sync.Request(eRequestTypeTranslateResult, &result), 1);
    // Text with no scripted translation comes back as it was sent.
    EXPECT_EQ(result.GetTranslateText(), "same");
    EXPECT_EQ(poster.Pending(), 0u);
}

}  // namespace
