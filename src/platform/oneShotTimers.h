// One-shot timers for code below the user interface: a watchdog that must
// act when an answer does not come in time. The window layer realises them
// with the toolkit's timers; tests fire them by hand.
#pragma once

#include <functional>

namespace plat {

class OneShotTimers {
  public:
    virtual ~OneShotTimers() = default;
    // Calls expiry once, on the user-interface thread, after the given
    // milliseconds unless the timer is stopped first. The id is never 0.
    virtual int Start(int milliseconds, std::function<void()> expiry) = 0;
    // Stops the timer; an id that already fired or was stopped is ignored.
    virtual void Stop(int id) = 0;
};

}  // namespace plat
