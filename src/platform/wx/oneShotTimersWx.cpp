/*
 * Keeps each running timer in a map by id, and the map entry decides whether an expiry still runs.
 * A firing timer queues its id, and the queued call looks it up again, so an id stopped meanwhile
 * is ignored.
 */
#include "platform/wx/oneShotTimersWx.h"

#include <climits>
#include <utility>

namespace plat {

void WxOneShotTimers::Timer::Notify() {
    WxOneShotTimers& owner = owner_;
    const int id = id_;
    // Captures copies, not this: Stop may destroy the timer before the queued call runs.
    owner.CallAfter([&owner, id] { owner.Expired(id); });
}

WxOneShotTimers::~WxOneShotTimers() {
    for (auto& [id, entry] : timers_) {
        entry.timer->Stop();
    }
}

int WxOneShotTimers::Start(int milliseconds, std::function<void()> expiry) {
    // Ids stay positive and unused even after the counter wraps.
    do {
        lastId_ = lastId_ == INT_MAX ? 1 : lastId_ + 1;
    } while (timers_.count(lastId_) != 0);
    const int id = lastId_;
    Entry& entry = timers_[id];
    entry.timer = std::make_unique<Timer>(*this, id);
    entry.expiry = std::move(expiry);
    // Zero and negative delays become one millisecond.
    entry.timer->StartOnce(milliseconds > 0 ? milliseconds : 1);
    return id;
}

void WxOneShotTimers::Stop(int id) {
    auto found = timers_.find(id);
    if (found == timers_.end()) {
        return;
    }
    found->second.timer->Stop();
    timers_.erase(found);
}

void WxOneShotTimers::Expired(int id) {
    auto found = timers_.find(id);
    if (found == timers_.end()) {
        return;
    }
    std::function<void()> expiry = std::move(found->second.expiry);
    // The entry goes before the call, so the expiry can start or stop timers without touching a
    // live iterator.
    timers_.erase(found);
    expiry();
}

}  // namespace plat
