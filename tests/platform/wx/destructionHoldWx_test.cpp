/*
 * Checks that a frame told to destroy itself outlives the event loop's idle passes while a hold is
 * in scope, and is gone after the loop has run again without it. A weak reference, which turns
 * null when the frame is deleted, shows whether it still exists, and two counters show which
 * windows get idle events during the hold.
 */
#include "platform/wx/destructionHoldWx.h"

#include <gtest/gtest.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/timer.h>
#include <wx/weakref.h>

namespace {

// Runs the toolkit's loop, its idle passes included, for a while.
void RunLoopFor(int milliseconds) {
    wxGUIEventLoop loop;
    wxTimer stop;
    stop.Bind(wxEVT_TIMER, [&loop](wxTimerEvent&) { loop.ScheduleExit(); });
    stop.StartOnce(milliseconds);
    loop.Run();
}

TEST(DestructionHold, AWindowScheduledForDestructionWaitsForTheHoldToEnd) {
    ASSERT_NE(dynamic_cast<platwx::DestructionHoldApp*>(wxTheApp), nullptr);
    wxWeakRef<wxFrame> frame(new wxFrame(nullptr, wxID_ANY, "held"));
    // A window that stays keeps its idle-time updates under the hold.
    wxFrame staying(nullptr, wxID_ANY, "staying");
    int stayingIdles = 0;
    int heldIdles = 0;
    staying.Bind(wxEVT_IDLE, [&stayingIdles](wxIdleEvent&) { ++stayingIdles; });
    frame->Bind(wxEVT_IDLE, [&heldIdles](wxIdleEvent&) { ++heldIdles; });
    {
        platwx::DestructionHold hold;
        frame->Destroy();
        // Destroy leaves the deletion of a frame to idle processing, so an idle pass has to come
        // for the hold to be put to the test.
        wxWakeUpIdle();
        RunLoopFor(300);
        EXPECT_TRUE(frame) << "deleted in an idle pass while the hold was on";
        EXPECT_GT(stayingIdles, 0) << "no idle event reached a window while the hold was on";
        EXPECT_EQ(heldIdles, 0) << "a window scheduled for destruction had an idle event";
    }
    RunLoopFor(300);
    EXPECT_FALSE(frame) << "still there after the hold ended";
}

}  // namespace
