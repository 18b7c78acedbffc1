/*
 * Checks that a timer gets its turn while posted events keep posting further ones. A chain of 300
 * links runs in the event loop, each link working for 2 ms and then posting the next, and the last
 * one ends the loop. The timer notes how many links were done when it fired.
 */
#include "platform/wx/pendingEventSliceWx.h"

#include <gtest/gtest.h>
#include <wx/evtloop.h>
#include <wx/timer.h>

#include <chrono>
#include <functional>

namespace {

using Clock = std::chrono::steady_clock;

// Posted work that posts its next link, as a translation run's steps do:
// each link keeps the thread busy for a while.
class PostedChain : public wxEvtHandler {
  public:
    PostedChain(int links, std::function<void()> atEnd) : left_(links), atEnd_(std::move(atEnd)) {}

    void PostNext() {
        CallAfter([this] {
            const auto until = Clock::now() + std::chrono::milliseconds(2);
            while (Clock::now() < until) {
            }
            ++done_;
            if (--left_ > 0) {
                PostNext();
            } else {
                atEnd_();
            }
        });
    }
    int Done() const { return done_; }

  private:
    int done_ = 0;
    int left_;
    std::function<void()> atEnd_;
};

TEST(SlicedPendingEvents, ATimerFiresWhilePostedEventsKeepPostingMore) {
    ASSERT_NE(dynamic_cast<platwx::SlicedPendingEventsApp*>(wxTheApp), nullptr);
    constexpr int kLinks = 300;  // 600 ms of posted work at least
    wxGUIEventLoop loop;
    PostedChain chain(kLinks, [&loop] { loop.ScheduleExit(); });
    // Stays at -1 if the timer does not fire at all, which fails the check for more than 0.
    int doneWhenTheTimerFired = -1;
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { doneWhenTheTimerFired = chain.Done(); });
    // The 20 ms are over after about ten links at most. If the queue were drained to its end in
    // one go, the timer could not fire before link 300.
    timer.StartOnce(20);
    chain.PostNext();
    loop.Run();

    EXPECT_EQ(chain.Done(), kLinks) << "every posted event ran";
    EXPECT_GT(doneWhenTheTimerFired, 0) << "the timer fired during the chain, not after it";
    EXPECT_LT(doneWhenTheTimerFired, kLinks);
}

}  // namespace
