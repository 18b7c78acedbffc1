#include "client/modules/trm/wx/trmLibraryEvents.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>

#include <thread>
#include <vector>

#include "client/wx/messages/quorinMessageEvent.h"
#include "components/pellum400/wx/tmLibraryEvent.h"

namespace {

// A console application object: queued events need one, a display does not.
// The frame's event handling is that of any handler, so one stands in.
class TrmLibraryEventsTest : public ::testing::Test {
  protected:
    wxInitializer initializer_;
};

TEST_F(TrmLibraryEventsTest, LibraryNotificationsArriveAsTheProgramsEvent) {
    ASSERT_TRUE(initializer_.IsOk());
    wxEvtHandler frame;
    TrmForwardLibraryEvents(frame);
    std::vector<std::pair<uintptr_t, intptr_t>> received;
    frame.Bind(QUORIN_EVT_TMEM_SEARCH_NOTIFY, [&](CquorinMessageEvent& event) {
        received.emplace_back(event.GetWParam(), event.GetLParam());
    });
    int pane = 0;
    bool otherSkipped = false;
    frame.Bind(wxEVT_THREAD, [&](wxThreadEvent& event) {
        otherSkipped = true;
        event.Skip();
    });
    // From the search thread, as the library posts them; another name passes on.
    std::thread search([&] {
        pellum::TmPostLibraryEvent(frame, pellum::kTmSearchNotifyName, 1, &pane);
        pellum::TmPostLibraryEvent(frame, "WM_OTHER", 7, nullptr);
        pellum::TmPostLibraryEvent(frame, pellum::kTmSearchNotifyName, 0x0302, &pane);
    });
    search.join();
    for (int i = 0; i < 3; ++i) {
        wxAppConsole::GetInstance()->ProcessPendingEvents();  // one event of a handler a call
    }
    EXPECT_EQ(received, (std::vector<std::pair<uintptr_t, intptr_t>>{
                            {1, reinterpret_cast<intptr_t>(&pane)},
                            {0x0302, reinterpret_cast<intptr_t>(&pane)}}));
    EXPECT_TRUE(otherSkipped);
}

}  // namespace
