// An application whose posted events run in short slices. The toolkit's own
// drain runs the events posted while it drains as well, until none is left,
// so a chain of posted completions (a translation run's steps, one after
// another) kept the timers and the user's input waiting until it ended: a
// close request, the Stop key, a hand-over. Here a drain ends once its
// slice is spent; the events left run at the loop's next idle, after what
// became due meanwhile.
#pragma once

#include <wx/app.h>

#include <chrono>

namespace platwx {

class SlicedPendingEventsApp : public wxApp {
  public:
    // Long enough that the idle pass between slices costs little, short
    // enough that a key or a timer waits no longer than a frame.
    static constexpr std::chrono::milliseconds kSlice{10};

    void ProcessPendingEvents() override;
};

}  // namespace platwx
