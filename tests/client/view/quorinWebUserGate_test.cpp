/*
 * Checks that a page's request passes only shortly after one by the user, and only once. Times are
 * passed in, so nothing waits.
 */
#include "client/view/quorinWebUserGate.h"

#include <gtest/gtest.h>

namespace {

using Clock = CquorinWebUserGate::Clock;
using std::chrono::seconds;

TEST(WebUserGate, OnlyARequestSoonAfterTheUsersGoesThroughAndOnlyOne) {
    const Clock::time_point start = Clock::now();
    CquorinWebUserGate gate(seconds(5));
    EXPECT_FALSE(gate.TakeRequest(start)) << "a page's request without one of the user's";

    gate.OnUserRequest(start);
    EXPECT_TRUE(gate.TakeRequest(start + seconds(1)));
    EXPECT_FALSE(gate.TakeRequest(start + seconds(1))) << "one request, one answer";

    // The gate was built with 5 seconds; 16 is 6 after the request at 10.
    gate.OnUserRequest(start + seconds(10));
    EXPECT_FALSE(gate.TakeRequest(start + seconds(16))) << "a request long past";
    EXPECT_FALSE(gate.TakeRequest(start + seconds(30))) << "and it is used up";
}

}  // namespace
