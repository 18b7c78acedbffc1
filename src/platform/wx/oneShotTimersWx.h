// One-shot timers on the toolkit's timers. A timer's expiry never runs
// inside the toolkit's timer callback: the callback queues it to this
// object, and it runs from the event loop on the user-interface thread once
// the timer is known to be still wanted. So an expiry may start and stop
// timers (its own included) and pump events, and a timer stopped between
// its callback and its expiry never calls it. Destroying the object stops
// every timer and drops the expiries not yet run.
#pragma once

#include <wx/event.h>
#include <wx/timer.h>

#include <functional>
#include <map>
#include <memory>

#include "platform/oneShotTimers.h"

namespace plat {

class WxOneShotTimers : public OneShotTimers, public wxEvtHandler {
  public:
    WxOneShotTimers() = default;
    ~WxOneShotTimers() override;
    WxOneShotTimers(const WxOneShotTimers&) = delete;
    WxOneShotTimers& operator=(const WxOneShotTimers&) = delete;

    int Start(int milliseconds, std::function<void()> expiry) override;
    void Stop(int id) override;

    // Timers started and neither fired nor stopped.
    size_t Running() const { return timers_.size(); }

  private:
    // Runs inside the toolkit's callback, where the timer must stay alive:
    // the expiry is queued instead of called.
    class Timer : public wxTimer {
      public:
        Timer(WxOneShotTimers& owner, int id) : owner_(owner), id_(id) {}
        void Notify() override;

      private:
        WxOneShotTimers& owner_;
        int id_;
    };
    struct Entry {
        std::unique_ptr<Timer> timer;
        std::function<void()> expiry;
    };

    void Expired(int id);

    int lastId_ = 0;
    std::map<int, Entry> timers_;
};

}  // namespace plat
