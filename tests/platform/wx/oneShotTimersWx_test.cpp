/*
 * Runs one-shot timers against the real event loop and checks their order, their thread, and that
 * a stopped, spent or destroyed timer stays silent. Callbacks only record what happened in local
 * variables; the tests run events until the expected count is reached, then often for a while
 * longer to catch a callback that should not come.
 */
#include "platform/wx/oneShotTimersWx.h"

#include <gtest/gtest.h>
#include <wx/thread.h>
#include <wx/utils.h>

#include <memory>
#include <vector>

#include "eventLoopWait.h"

namespace {

using testsupport::RunEventsUntil;

TEST(WxOneShotTimers, FireOnceInOrderOfTheirTimeOnTheUserInterfaceThread) {
    plat::WxOneShotTimers timers;
    std::vector<int> fired;
    bool onMainThread = true;
    // The timer with the longer time is started first, so the result 1, 2 shows that the time
    // decides the order and not the order of starting.
    timers.Start(120, [&] {
        fired.push_back(2);
        onMainThread = onMainThread && wxIsMainThread();
    });
    timers.Start(20, [&] {
        fired.push_back(1);
        onMainThread = onMainThread && wxIsMainThread();
    });
    EXPECT_TRUE(fired.empty()) << "nothing runs inside Start";
    EXPECT_EQ(timers.Running(), 2u);

    ASSERT_TRUE(RunEventsUntil([&] { return fired.size() == 2; }, 5000));
    EXPECT_EQ(fired, (std::vector<int>{1, 2}));
    EXPECT_TRUE(onMainThread);
    EXPECT_EQ(timers.Running(), 0u);

    // Nothing fires a second time.
    RunEventsUntil([] { return false; }, 200);
    EXPECT_EQ(fired.size(), 2u);
}

TEST(WxOneShotTimers, StoppedTimersNeverFireAndStaleIdsAreIgnored) {
    plat::WxOneShotTimers timers;
    int stoppedFired = 0;
    int keptFired = 0;
    const int stopped = timers.Start(10, [&] { ++stoppedFired; });
    const int kept = timers.Start(60, [&] { ++keptFired; });
    EXPECT_NE(stopped, 0);
    EXPECT_NE(stopped, kept);
    timers.Stop(stopped);
    // Stopping the same id twice, or an id that was not handed out here, must do no harm to the
    // timer still running.
    timers.Stop(stopped);
    timers.Stop(12345);

    ASSERT_TRUE(RunEventsUntil([&] { return keptFired == 1; }, 5000));
    RunEventsUntil([] { return false; }, 100);
    EXPECT_EQ(stoppedFired, 0);
    timers.Stop(kept);  // already fired: ignored
    EXPECT_EQ(keptFired, 1);
}

TEST(WxOneShotTimers, AnExpiryMayStopAnotherTimerAndStartANewOne) {
    plat::WxOneShotTimers timers;
    int laterFired = 0;
    int restartedFired = 0;
    const int later = timers.Start(150, [&] { ++laterFired; });
    int first = 0;
    // The callback reads its own id through the reference, which works because Start returns and
    // assigns it before any callback runs.
    first = timers.Start(10, [&] {
        timers.Stop(first);  // its own id: already spent
        timers.Stop(later);
        timers.Start(10, [&] { ++restartedFired; });
    });

    ASSERT_TRUE(RunEventsUntil([&] { return restartedFired == 1; }, 5000));
    // The 250 ms go past the 150 ms of the stopped timer, so it would have fired by now had the
    // stop failed.
    RunEventsUntil([] { return false; }, 250);
    EXPECT_EQ(laterFired, 0);
    EXPECT_EQ(timers.Running(), 0u);
}

TEST(WxOneShotTimers, TimersOfADestroyedSetNeverFire) {
    int fired = 0;
    auto timers = std::make_unique<plat::WxOneShotTimers>();
    timers->Start(1, [&] { ++fired; });
    // This one is normally still waiting when the set is destroyed, so both a passed and a pending
    // time are covered.
    timers->Start(30, [&] { ++fired; });
    // The first timer's time passes before the set goes, so its expiry may
    // already be queued.
    wxMilliSleep(20);
    timers.reset();
    RunEventsUntil([] { return false; }, 150);
    EXPECT_EQ(fired, 0);
}

}  // namespace
