/*
 * Tests a hold, shared across threads, that makes background work wait until it is released or its
 * time limit passes.
 */
#include "platform/threadPriority.h"

#include <gtest/gtest.h>

#include <future>

namespace {

using std::chrono::hours;
using std::chrono::milliseconds;

TEST(BackgroundHold, WorkWaitsUntilTheReleaseOrItsLimit) {
    EXPECT_TRUE(plat::WaitForBackgroundTurn(milliseconds(0)));

    plat::HoldBackgroundWork();
    EXPECT_FALSE(plat::WaitForBackgroundTurn(milliseconds(10)));
    std::future<bool> waiting =
        std::async(std::launch::async, [] { return plat::WaitForBackgroundTurn(hours(1)); });
    // With an hour's limit, only the release below can end this wait in time.
    EXPECT_EQ(waiting.wait_for(milliseconds(20)), std::future_status::timeout);
    plat::ReleaseBackgroundWork();
    EXPECT_TRUE(waiting.get());

    // A release without a hold is harmless.
    plat::ReleaseBackgroundWork();
    EXPECT_TRUE(plat::WaitForBackgroundTurn(milliseconds(0)));
}

}  // namespace
