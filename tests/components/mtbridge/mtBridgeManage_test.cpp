/*
 * Checks how the manager shares engine servers between windows: connecting, locking, running,
 * activation, start-up failure and completions. Init comes first and builds the servers through
 * the factory; Connect then gives a window its connection for one direction, and requests go
 * through that connection. A window is known by an address, and the manager uses it to decide who
 * holds a lock, who is running and who is active. Scripted servers stand in for real engines, so a
 * test can make one fail to start or choose its translation.
 */
#include "components/mtbridge/mtBridgeManage.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "components/msgdesk/traceApi.h"
#include "components/mtbridge/mtBridgeResultCode.h"
#include "components/mtbridge/mtBridgeScriptedServer.h"
#include "support/countingCompletionSink.h"
#include "support/queuedCommandPoster.h"
#include "support/tempDir.h"

namespace {

const DengineSet kRows[] = {{0, "EJ.A", "ej/bin/a"}, {1, "JE.A", "je/bin/a"}};

// The factory captures this, so a Manager must stay where it was built. Ownership of each server
// passes to the manage member; the servers map keeps plain pointers so that tests can reach them
// by direction.
struct Manager {
    explicit Manager(bool jeStarts = true)
        : manage([this, jeStarts](int direction) {
              // Direction 0 starts in any case; jeStarts decides only for the other one.
              auto server =
                  std::make_unique<CmtBridgeScriptedServer>(direction, direction == 0 || jeStarts);
              servers[direction] = server.get();
              return server;
          }) {
        manage.SetCommandPoster(&poster);
    }
    CmtBridgeManage manage;
    QueuedCommandPoster poster;
    std::map<int, CmtBridgeScriptedServer*> servers;
};

// The tests pass the addresses of these two objects as windows; being separate objects, they have
// different addresses.
const int frameA = 0;
const int frameB = 1;

TEST(MtBridgeManage, LocksBelongToTheWindowThatTookThem) {
    testsupport::TempDir dir;
    ASSERT_EQ(CtraceApi::StartLogFile(dir.Path().string()), 0);
    Manager m;
    ASSERT_TRUE(m.manage.Init("/sys/", 60000, 0, 2, kRows));
    CmtBridgeBase* a = m.manage.Connect(0, &frameA, 60000, 1);
    CmtBridgeBase* b = m.manage.Connect(0, &frameB, 60000, 0);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    ASSERT_NE(a, b);

    EXPECT_EQ(a->Request(eRequestTypeLock, nullptr), 1);
    EXPECT_EQ(a->Request(eRequestTypeLock, nullptr), 1);  // the holder may lock again
    EXPECT_EQ(b->Request(eRequestTypeLock, nullptr), 0);
    EXPECT_EQ(b->GetResultCode(), mtcode::kLockedByOther);
    // While a holds the lock, b can neither take it nor give it back, and the two refusals have
    // different result codes.
    EXPECT_EQ(b->Request(eRequestTypeUnLock, nullptr), 0);
    EXPECT_EQ(b->GetResultCode(), mtcode::kNotLockOwner);
    EXPECT_EQ(a->Request(eRequestTypeUnLock, nullptr), 1);
    EXPECT_EQ(b->Request(eRequestTypeLock, nullptr), 1);
    // A window that goes away gives its lock back.
    m.manage.Release(&frameB);
    a = m.manage.Connect(0, &frameA, 60000, 1);
    EXPECT_EQ(a->Request(eRequestTypeLock, nullptr), 1);

    const std::string log = CtraceApi::GetLogFilePath();
    // Logging ends before the file is read, so the search does not run on a log still being
    // written.
    CtraceApi::StopLogFile();
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("eRequestTypeUnLock refused"), std::string::npos);
}

TEST(MtBridgeManage, MultiServerWindowsLockTheirOwnServers) {
    Manager m;
    m.manage.SetMultiServer(true);
    ASSERT_TRUE(m.manage.Init("/sys/", 60000, 0, 2, kRows));
    CmtBridgeBase* a = m.manage.Connect(1, &frameA, 60000, 1);
    CmtBridgeBase* b = m.manage.Connect(1, &frameB, 60000, 1);
    EXPECT_EQ(a->Request(eRequestTypeLock, nullptr), 1);
    // Both locks succeed although the direction is the same, unlike in the test above, where the
    // windows share one lock.
    EXPECT_EQ(b->Request(eRequestTypeLock, nullptr), 1);
    EXPECT_EQ(b->Request(eRequestTypeUnLock, nullptr), 1);
    // The unlock before this already gave the lock back, so b no longer owns one.
    EXPECT_EQ(b->Request(eRequestTypeUnLock, nullptr), 0);
}

TEST(MtBridgeManage, OneRunningWindowPerDirectionKeepsTheOthersOut) {
    Manager m;
    ASSERT_TRUE(m.manage.Init("/sys/", 60000, 0, 2, kRows));
    m.manage.Connect(0, &frameA, 60000, 1);
    int acting = -1;
    // Connecting alone does not occupy a direction; SetAction with 1 does. The -1 set before shows
    // that IsUse writes acting itself, 0 for free and 1 for running.
    EXPECT_TRUE(m.manage.IsUse(0, acting));
    EXPECT_EQ(acting, 0);
    m.manage.SetAction(0, &frameA, 1);
    EXPECT_FALSE(m.manage.IsUse(0, acting));
    EXPECT_EQ(acting, 1);
    EXPECT_TRUE(m.manage.IsAction(0, &frameA));
    EXPECT_FALSE(m.manage.IsAction(0, &frameB));
    EXPECT_TRUE(m.manage.IsUse(1, acting));  // the other direction is free
    EXPECT_EQ(acting, 0);
    m.manage.SetAction(0, &frameA, 0);
    EXPECT_TRUE(m.manage.IsUse(0, acting));
}

TEST(MtBridgeManage, ActiveClientFollowsConnectAndActivation) {
    Manager m;
    ASSERT_TRUE(m.manage.Init("/sys/", 60000, 0, 2, kRows));
    CmtBridgeBase* a = m.manage.Connect(0, &frameA, 60000, 1);
    EXPECT_TRUE(m.manage.IsActivate(0, &frameA));
    m.manage.Connect(0, &frameB, 60000, 1);
    // The latest window to connect becomes the active one, which takes the state away from frameA
    // without a call for it.
    EXPECT_FALSE(m.manage.IsActivate(0, &frameA));
    m.manage.SetActivate(0, &frameA, 1);
    EXPECT_TRUE(m.manage.IsActivate(0, &frameA));
    m.manage.SetActivate(0, &frameA, 0);
    EXPECT_FALSE(m.manage.IsActivate(0, &frameA));

    // A dropped connection stays safe to hold and refuses until reconnected.
    m.manage.DisConnect(&frameA);
    CmtBridgeParam block;
    EXPECT_EQ(a->Request(eRequestTypeSetDictList, &block), 0);
    EXPECT_EQ(a->GetResultCode(), mtcode::kNotConnected);
    // The same window gets the same object back, so the pointer taken before the drop works again.
    EXPECT_EQ(m.manage.Connect(0, &frameA, 60000, 1), a);
    EXPECT_EQ(a->Request(eRequestTypeSetDictList, &block), 1);
    EXPECT_EQ(a->GetEngineType(), 0);
}

TEST(MtBridgeManage, AnEngineThatCannotStartEndsStartUpUnlessForced) {
    Manager refused(false);
    EXPECT_FALSE(refused.manage.Init("/sys/", 60000, 0, 2, kRows));

    Manager forced(false);
    // The third argument forces start-up: Init succeeds although direction 1 failed. That
    // direction then reports an error, counts as not usable and gives no connection, while
    // direction 0 works.
    ASSERT_TRUE(forced.manage.Init("/sys/", 60000, 1, 2, kRows));
    EXPECT_FALSE(forced.manage.IsError(0, nullptr));
    EXPECT_TRUE(forced.manage.IsError(1, nullptr));
    int acting = 0;
    EXPECT_FALSE(forced.manage.IsUse(1, acting));
    EXPECT_EQ(forced.manage.Connect(1, &frameA, 60000, 1), nullptr);
    EXPECT_EQ(forced.servers[0]->GetSystemFolder(), "/sys/");

    const DengineSet bad[] = {{7, "X", "x"}};
    Manager badRow;
    // Forcing covers an engine that fails to start, not a bad table: a row for direction 7 and a
    // row count of 0 are both refused.
    EXPECT_FALSE(badRow.manage.Init("/sys/", 60000, 1, 1, bad));
    EXPECT_FALSE(badRow.manage.Init("/sys/", 60000, 1, 0, kRows));
}

TEST(MtBridgeManage, CompletionsReachThePosterThroughTheConnection) {
    Manager m;
    ASSERT_TRUE(m.manage.Init("/sys/", 60000, 0, 2, kRows));
    CmtBridgeBase* a = m.manage.Connect(1, &frameA, 60000, 1);
    // The engine is looked up by window, so it is scripted after that window has connected.
    m.servers[1]->GetEngine(&frameA)->ScriptTranslation("x", "y");
    CmtBridgeParam block;
    block.SetTranslateOriginalText(0, "x");
    const auto sink = std::make_shared<CountingCompletionSink>();
    block.SetTranslateSink(sink);
    ASSERT_EQ(a->Request(eRequestTypeTranslate, &block), 1);
    auto posted = m.poster.Take();
    ASSERT_TRUE(posted);
    // The request only queues a command; running it is what reaches the sink, with the sequence
    // number that Request stored in the block.
    ASSERT_TRUE(posted->Complete());
    EXPECT_EQ(sink->last, block.GetTranslateSequence());
}

}  // namespace
