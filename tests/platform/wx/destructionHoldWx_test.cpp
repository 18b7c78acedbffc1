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
    {
        platwx::DestructionHold hold;
        frame->Destroy();
        RunLoopFor(300);
        EXPECT_TRUE(frame) << "deleted in an idle pass while the hold was on";
    }
    RunLoopFor(300);
    EXPECT_FALSE(frame) << "still there after the hold ended";
}

}  // namespace
