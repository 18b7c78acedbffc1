/*
 * Checks that a page's menu report passes only shortly after a request by the user, and that one
 * request serves one report. Time points are passed in, so nothing waits.
 */
#include "client/view/quorinWebMenuGate.h"

#include <gtest/gtest.h>

namespace {

using Clock = CquorinWebMenuGate::Clock;
using std::chrono::seconds;

TEST(WebMenuGate, OnlyAReportSoonAfterTheUsersRequestOpensAMenuAndOnlyOne) {
    const Clock::time_point start = Clock::now();
    CquorinWebMenuGate gate;
    EXPECT_FALSE(gate.TakeReport(start)) << "a page's report without a request";

    gate.OnUserRequest(start);
    EXPECT_TRUE(gate.TakeReport(start + seconds(1)));
    EXPECT_FALSE(gate.TakeReport(start + seconds(1))) << "one request, one menu";

    // One second beyond kReportDelay, so the check holds whatever the delay is.
    gate.OnUserRequest(start + seconds(10));
    EXPECT_FALSE(
        gate.TakeReport(start + seconds(10) + CquorinWebMenuGate::kReportDelay + seconds(1)))
        << "a request long past";
    EXPECT_FALSE(gate.TakeReport(start + seconds(30))) << "and it is used up";
}

}  // namespace
