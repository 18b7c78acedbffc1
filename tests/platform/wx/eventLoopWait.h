// Runs the toolkit's event loop until a condition holds or a time passes.
#pragma once

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/stopwatch.h>

#include <functional>

namespace testsupport {

// True when the condition came true within the time.
inline bool RunEventsUntil(const std::function<bool()>& done, long milliseconds) {
    wxGUIEventLoop loop;
    wxEventLoopActivator active(&loop);
    wxStopWatch watch;
    while (!done()) {
        if (watch.Time() > milliseconds) {
            return false;
        }
        while (loop.Pending()) {
            loop.Dispatch();
        }
        wxTheApp->ProcessPendingEvents();
        wxMilliSleep(1);
    }
    return true;
}

}  // namespace testsupport
