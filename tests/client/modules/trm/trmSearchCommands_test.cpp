/*
 * Drives CtrmSearchCommands through a fake frame over a CtrmAccessManage bound to a stub library,
 * and checks which searches, frame calls, engine requests and posted notifications result. Menu
 * commands enter through OnCommand and notifications through OnSearchNotify, where the low byte of
 * the first argument picks the case and, for a rerun, the next byte picks the kind of search.
 * Searches may outlast the call that starts them, so tests call WaitSearches before reading what
 * was recorded.
 */
#include "client/modules/trm/trmSearchCommands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "client/modules/trm/trmAccessManage.h"
#include "components/mtbridge/mtBridgeScriptedEngine.h"
#include "fakePellumLibrary.h"
#include "fakeTrmHost.h"
#include "fakeTrmSearchFrame.h"
#include "support/countingCompletionSink.h"

namespace {

using trmtest::FakeFrame;

class TrmSearchCommandsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(manage_.Load("C", "/s/t.ini", "/c/", "/u/",
                               std::string(FAKE_PELLUM_DIR) + "/fakePellum_full.so"),
                  0);
        ASSERT_EQ(manage_.Create(nullptr, nullptr, "tmem"), 0);
        frame_.manage = &manage_;
    }

    // The order matters: manage_ is built over host_ and commands_ over frame_, so each must be
    // declared after the object it is given.
    FakeLibrary library_;
    FakeTrmHost host_;
    CtrmAccessManage manage_{host_};
    FakeFrame frame_;
    CtrmSearchCommands commands_{frame_};
};

TEST_F(TrmSearchCommandsTest, CommandsInitialiseThenSearchOnlyWhenReady) {
    EXPECT_FALSE(commands_.OnCommand(36017));
    frame_.ready = false;
    // While the frame is not ready the command still counts as handled, but only initialisation
    // runs and no search starts.
    EXPECT_TRUE(commands_.OnCommand(CtrmSearchCommands::kCmdSearchExact));
    EXPECT_EQ(manage_.IsReady(), 1);  // initialisation ran
    EXPECT_EQ(manage_.ActiveSearches(), 0);
    frame_.ready = true;
    // An empty keyword searches without touching the history.
    EXPECT_TRUE(commands_.OnCommand(CtrmSearchCommands::kCmdSearchKeyword));
    manage_.WaitSearches();
    EXPECT_TRUE(frame_.calls.empty());
    frame_.keyword = "disk";
    EXPECT_TRUE(commands_.OnCommand(CtrmSearchCommands::kCmdSearchKeyword));
    manage_.WaitSearches();
    EXPECT_EQ(frame_.calls, (std::vector<std::string>{"History(disk)"}));
}

TEST_F(TrmSearchCommandsTest, NotificationsCountOverlappingSearches) {
    void* window = &frame_.windowMark;
    commands_.OnSearchNotify(1, nullptr);  // not a window: no busy state
    EXPECT_FALSE(frame_.busy);
    // 0x101 and 1 both count as a start, since the low byte decides, so two searches now overlap.
    commands_.OnSearchNotify(0x101, window);
    commands_.OnSearchNotify(1, window);
    EXPECT_EQ(commands_.BusySearches(), 2);
    // The first end takes the count from 2 to 1, so the frame stays busy until the second one.
    commands_.OnSearchNotify(2, window);
    EXPECT_TRUE(frame_.busy);
    commands_.OnSearchNotify(2, window);
    EXPECT_FALSE(frame_.busy);
    // A surplus end must leave the count at 0 and not take it to -1.
    commands_.OnSearchNotify(2, window);
    EXPECT_EQ(commands_.BusySearches(), 0);
    EXPECT_EQ(std::count(frame_.calls.begin(), frame_.calls.end(), "Repaint"), 6);
}

TEST_F(TrmSearchCommandsTest, RerunNotificationPicksTheSearchByKind) {
    // The low byte 0x0A asks for a rerun and the byte above it is the kind: 0x010A is kind 1, a
    // fuzzy search, as is kind 3, while kinds 2, 5 and 0xFF start nothing.
    struct Case {
        uintptr_t wParam;
        const char* search;  // empty: none
    } cases[] = {{0x000A, "TMSearchExact"},
                 {0x010A, "TMSearchFuzzy"},
                 {0x020A, ""},
                 {0x030A, "TMSearchFuzzy"},
                 {0x040A, "TMSearchKeyword"},
                 {0x050A, ""},
                 {0xFF0A, ""}};
    for (const Case& c : cases) {
        frame_.calls.clear();
        // Without the reset, a row that expects no search would see the one left by the row
        // before.
        library_.Reset();
        commands_.OnSearchNotify(c.wParam, &frame_.windowMark);
        manage_.WaitSearches();
        std::string seen = library_.LastSearch();
        EXPECT_EQ(seen.substr(0, seen.find(':')), c.search) << c.wParam;
        EXPECT_EQ(frame_.calls.back(), "Repaint");
        EXPECT_EQ(frame_.calls[frame_.calls.size() - 2], "RefreshCommandStates");
    }
}

// A block that carries an engine is answered by it only while the frame still has that engine
// live; a block without one goes to the run, and with neither it ends as kNotConnected. The
// "released engine" row has a run and still gets kNotConnected, so the run does not stand in for a
// lost engine.
TEST_F(TrmSearchCommandsTest, TranslationRequestAnswersEveryBlockOfAWindow) {
    struct Case {
        const char* name;
        bool withEngine;
        bool live;
        bool lockRefused;
        bool hasRun;
        std::vector<int> requests;  // what the engine saw
        int resultCode;
        const char* text;
    } cases[] = {
        {"live engine", true, true, false, false, {3, 9, 10, 4}, 0, "ENGINE"},
        {"lock refused", true, true, true, false, {3}, mtcode::kLockedByOther, ""},
        {"released engine", true, false, false, true, {}, mtcode::kNotConnected, ""},
        {"no engine: the run", false, false, false, true, {}, 0, "run:source"},
        {"no engine, no run", false, false, false, false, {}, mtcode::kNotConnected, ""},
    };
    for (const Case& c : cases) {
        CmtBridgeScriptedEngine engine;
        engine.ScriptTranslation("source", "ENGINE");
        // An asynchronous translation would never complete.
        engine.SetAnswer(CmtBridgeScriptedEngine::kAnswerNever);
        // The lock is the first request, so refusing it leaves {3} as the whole list, and the
        // refusal code becomes the block's result.
        if (c.lockRefused) {
            engine.RefuseRequest(eRequestTypeLock, mtcode::kLockedByOther);
        }
        frame_.liveEngine = c.live ? &engine : nullptr;
        frame_.hasRun = c.hasRun;
        frame_.posted.clear();
        frame_.runBlocks.clear();
        CmtBridgeParam block;
        block.SetClientWnd(&frame_.windowMark);
        block.SetParamData(c.withEngine ? &engine : nullptr);
        // Asked asynchronously by the library: still answered at once.
        const auto sink = std::make_shared<CountingCompletionSink>();
        block.SetTranslateSink(sink);
        block.SetTranslateOriginalText(0, "source");
        commands_.OnSearchNotify(CtrmSearchCommands::kNotifyTranslate, &block);
        std::vector<int> requests;
        for (const auto& request : engine.GetRequests()) {
            requests.push_back(request.type);
        }
        EXPECT_EQ(requests, c.requests) << c.name;
        EXPECT_EQ(block.GetResultCode(), c.resultCode) << c.name;
        EXPECT_EQ(block.GetTranslateText(), c.text) << c.name;
        EXPECT_EQ(frame_.runBlocks.size(), !c.withEngine && c.hasRun ? 1u : 0u) << c.name;
        EXPECT_EQ(frame_.posted, (std::vector<std::pair<const TrmWindow*, int>>{
                                     {frame_.Window(), CtrmSearchCommands::kNotifyTranslated}}))
            << c.name;
    }
}

// An engine and a run are both available here, so only the null or foreign window, or the null
// block, can explain that nothing is asked, run or posted.
TEST_F(TrmSearchCommandsTest, TranslationRequestWithoutItsWindowIsDropped) {
    CmtBridgeScriptedEngine engine;
    frame_.liveEngine = &engine;
    frame_.hasRun = true;
    int stranger = 0;
    CmtBridgeParam block;
    block.SetParamData(&engine);
    for (const void* window :
         {static_cast<const void*>(nullptr), static_cast<const void*>(&stranger)}) {
        block.SetClientWnd(window);
        commands_.OnSearchNotify(CtrmSearchCommands::kNotifyTranslate, &block);
    }
    commands_.OnSearchNotify(CtrmSearchCommands::kNotifyTranslate, nullptr);
    EXPECT_TRUE(engine.GetRequests().empty());
    EXPECT_TRUE(frame_.posted.empty());
    EXPECT_TRUE(frame_.runBlocks.empty());
}

}  // namespace
