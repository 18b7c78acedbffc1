// Long work that must not hold the window, for code below the user
// interface: it runs on a worker thread behind a progress window whose 中止
// button (or the program's end) asks it to stop. The window layer registers
// its runner when the main window exists; until then, off the window thread,
// and in tools and tests without windows the work runs on the caller's
// thread with a stop token nobody stops. Work started earlier
// (plat::StartedWork) is waited for the same way.
#pragma once

#include <functional>
#include <stop_token>
#include <string_view>

namespace plat {

class ProgressChannel;
class StartedWork;

// Runs on the worker: it touches no window, and returns soon once its stop
// token is stopped.
using ProgressWork = std::function<void(std::stop_token stop)>;

class ProgressRunner {
  public:
    virtual ~ProgressRunner() = default;
    // Returns once the work has returned; true when it was asked to stop.
    // title and message (what the work does) are program text. While it
    // waits it serves the channel, when one is given: its notes replace the
    // window's message, its calls run on this thread.
    virtual bool Wait(std::string_view title, std::string_view message, StartedWork& work,
                      ProgressChannel* channel) = 0;
};

// Registers the window layer's runner; null removes it.
void SetProgressRunner(ProgressRunner* runner);
// Through the registered runner, else on this thread; true when the work was
// asked to stop.
bool RunWithProgress(std::string_view title, std::string_view message, const ProgressWork& work,
                     ProgressChannel* channel = nullptr);
// Waits for work started earlier through the registered runner, else
// serving the channel on this thread; true when the work was asked to stop.
bool WaitWithProgress(std::string_view title, std::string_view message, StartedWork& work,
                      ProgressChannel* channel);
// Waits for the work serving the channel, never stopping it (a runner's own
// way when it cannot show a window); false unless something else stopped it.
bool WaitWithoutWindow(StartedWork& work, ProgressChannel* channel);

}  // namespace plat
