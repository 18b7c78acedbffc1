// A command poster that queues what it is given, for tests: any thread may
// post, the test takes the commands in order or waits for them.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>

#include "platform/commandPoster.h"

class QueuedCommandPoster : public plat::CommandPoster {
  public:
    struct Posted {
        plat::CommandTarget target = nullptr;
        int commandId = 0;
    };

    void PostCommand(plat::CommandTarget target, int commandId) override {
        {
            std::lock_guard lock(mutex_);
            queue_.push_back({target, commandId});
        }
        changed_.notify_all();
    }

    // The oldest command not yet taken; none when nothing arrives in time.
    std::optional<Posted> Take(std::chrono::milliseconds wait = std::chrono::milliseconds(0)) {
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, wait, [this] { return !queue_.empty(); });
        if (queue_.empty()) {
            return std::nullopt;
        }
        Posted first = queue_.front();
        queue_.pop_front();
        return first;
    }

    size_t Pending() {
        std::lock_guard lock(mutex_);
        return queue_.size();
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Posted> queue_;
};
