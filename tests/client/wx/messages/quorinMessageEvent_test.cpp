/*
 * Checks how messages travel as wxWidgets events: the mapping between messages and event types,
 * then posting, then sending. Posted messages wait in the handler's queue until the test's own
 * thread calls ProcessPendingEvents, so no event loop runs here and the tests choose the moment of
 * delivery. Sent messages run the bound handler inside the call and bring its result back. The
 * tests share one toolkit initializer, and each asserts that it is OK before using events.
 */
#include "client/wx/messages/quorinMessageEvent.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>

#include <memory>
#include <set>
#include <thread>
#include <vector>

namespace {

// A console application object: queued events need one, a display does not.
class QuorinMessageEventTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { initializer_ = std::make_unique<wxInitializer>(); }
    static void TearDownTestSuite() { initializer_.reset(); }

    static std::unique_ptr<wxInitializer> initializer_;
};

std::unique_ptr<wxInitializer> QuorinMessageEventTest::initializer_;

// What a handler saw, copied out with the thread it ran on, so that the test can check it after
// the event is gone.
struct Received {
    EquorinMessage message;
    uintptr_t wParam;
    intptr_t lParam;
    std::thread::id thread;
};

TEST_F(QuorinMessageEventTest, EachMessageHasItsOwnEventType) {
    ASSERT_TRUE(initializer_->IsOk());
    std::set<wxEventType> types;
    for (const DquorinMessageInfo& info : kQuorinMessages) {
        const wxEventType type = QuorinMessageEventType(info.message);
        EXPECT_NE(type, wxEVT_NULL) << info.name;
        types.insert(type);
        EXPECT_EQ(QuorinMessageOfEventType(type), info.message) << info.name;
    }
    // Equal sizes mean no two messages share a type, since a duplicate would be dropped by the
    // set.
    EXPECT_EQ(types.size(), kQuorinMessages.size());
    EXPECT_EQ(QuorinMessageOfEventType(wxEVT_MENU), std::nullopt);
    EXPECT_EQ(wxEventType(QUORIN_EVT_TMEM_SEARCH_NOTIFY),
              wxEventType(QuorinMessageEventType(EquorinMessage::kTmemSearchNotify)));
}

TEST_F(QuorinMessageEventTest, PostedFromAWorkerArrivesOnceOnTheUserInterfaceThread) {
    ASSERT_TRUE(initializer_->IsOk());
    // Only this block's address travels in lParam, so it has to outlive the delivery below; it
    // does, as the queue is emptied within this test.
    struct RequestBlock {
        int code = 3;
    } block;
    wxEvtHandler frame;
    std::vector<Received> received;
    frame.Bind(QUORIN_EVT_TMEM_SEARCH_NOTIFY, [&](CquorinMessageEvent& event) {
        EXPECT_EQ(event.GetLParamPointer<RequestBlock>()->code, 3);
        received.push_back({event.GetQuorinMessage(), event.GetWParam(), event.GetLParam(),
                            std::this_thread::get_id()});
    });
    bool otherFired = false;
    frame.Bind(QUORIN_EVT_SCRIPT_END_NOTIFY, [&](CquorinMessageEvent&) { otherFired = true; });

    std::thread worker([&] {
        PostQuorinMessage(frame, EquorinMessage::kTmemSearchNotify, 3,
                          reinterpret_cast<intptr_t>(&block));
    });
    // The join comes before received is read, because the vector has no lock and a handler wrongly
    // run on the worker would write to it.
    worker.join();
    EXPECT_TRUE(received.empty()) << "posting must not run the handler on the worker";

    // The second pass would deliver a message that was still queued after the first, so the count
    // of one below covers both.
    wxAppConsole::GetInstance()->ProcessPendingEvents();
    wxAppConsole::GetInstance()->ProcessPendingEvents();

    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].message, EquorinMessage::kTmemSearchNotify);
    EXPECT_EQ(received[0].wParam, 3u);
    EXPECT_EQ(received[0].lParam, reinterpret_cast<intptr_t>(&block));
    EXPECT_EQ(received[0].thread, std::this_thread::get_id());
    EXPECT_FALSE(otherFired);
}

TEST_F(QuorinMessageEventTest, ManyWorkersEachMessageDeliveredExactlyOnce) {
    ASSERT_TRUE(initializer_->IsOk());
    wxEvtHandler frame;
    std::vector<uintptr_t> seen;
    frame.Bind(QUORIN_EVT_SCRIPT_END_NOTIFY,
               [&](CquorinMessageEvent& event) { seen.push_back(event.GetWParam()); });
    constexpr int kWorkers = 4;
    constexpr int kEach = 250;
    std::vector<std::thread> workers;
    for (int w = 0; w < kWorkers; ++w) {
        workers.emplace_back([&frame, w] {
            for (int i = 0; i < kEach; ++i) {
                // Numbers don't overlap between workers: worker 2 with i = 5 posts 505, and
                // together they cover 0 to 999.
                PostQuorinMessage(frame, EquorinMessage::kScriptEndNotify,
                                  static_cast<uintptr_t>(w * kEach + i));
            }
        });
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    wxAppConsole::GetInstance()->ProcessPendingEvents();
    ASSERT_EQ(seen.size(), static_cast<size_t>(kWorkers * kEach));
    // With 1000 arrivals, 1000 distinct values rule out a repeat hiding a loss. The order of
    // arrival is not checked.
    EXPECT_EQ(std::set<uintptr_t>(seen.begin(), seen.end()).size(), seen.size());
}

TEST_F(QuorinMessageEventTest, SendRunsTheHandlerAtOnceAndReturnsItsAnswer) {
    ASSERT_TRUE(initializer_->IsOk());
    wxEvtHandler frame;
    const intptr_t ownWindow = 0x1234;
    // The close-all handler answers 2 for its own window and closes otherwise.
    int closed = 0;
    frame.Bind(QUORIN_EVT_CLOSE_ALL_USER_DICT, [&](CquorinMessageEvent& event) {
        if (event.GetLParam() == ownWindow) {
            event.SetResult(2);
            return;
        }
        // This path sets no result, so the sender gets 0.
        ++closed;
    });
    EXPECT_EQ(SendQuorinMessage(frame, EquorinMessage::kCloseAllUserDict, 0, ownWindow), 2);
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(SendQuorinMessage(frame, EquorinMessage::kCloseAllUserDict, 0, 0x9999), 0);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(SendQuorinMessage(frame, EquorinMessage::kCloseAllUserTmdb, 0, 0x9999), 0)
        << "a message without a handler answers 0";
}

}  // namespace
