// One-shot timers for tests: nothing fires by itself; the test fires a
// running timer when it wants the time to have passed.
#pragma once

#include <functional>
#include <map>
#include <utility>

#include "platform/oneShotTimers.h"

namespace testsupport {

class ManualTimers : public plat::OneShotTimers {
  public:
    int Start(int milliseconds, std::function<void()> expiry) override {
        const int id = ++lastId_;
        running_[id] = {milliseconds, std::move(expiry)};
        return id;
    }
    void Stop(int id) override { running_.erase(id); }

    // Fires the timer as if its time had passed; false when it is not running.
    bool Fire(int id) {
        auto found = running_.find(id);
        if (found == running_.end()) {
            return false;
        }
        std::function<void()> expiry = std::move(found->second.second);
        running_.erase(found);
        expiry();
        return true;
    }
    // Fires every running timer, oldest first.
    void FireAll() {
        while (!running_.empty()) {
            Fire(running_.begin()->first);
        }
    }
    size_t Running() const { return running_.size(); }
    // The period of a running timer, 0 when it is not running.
    int PeriodOf(int id) const {
        auto found = running_.find(id);
        return found == running_.end() ? 0 : found->second.first;
    }
    int LastId() const { return lastId_; }

  private:
    int lastId_ = 0;
    std::map<int, std::pair<int, std::function<void()>>> running_;
};

}  // namespace testsupport
