// A command poster that queues what it is given, for tests: any thread may
// post, the test takes the commands and completions in order or waits for
// them, and delivers a completion as the window layer would.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>

#include "platform/commandPoster.h"

class QueuedCommandPoster : public plat::CommandPoster {
  public:
    // A command (commandId not 0), or a completion for the sink.
    struct Posted {
        plat::CommandTarget target = nullptr;
        int commandId = 0;
        std::weak_ptr<plat::CompletionSink> sink;
        std::uint32_t sequence = 0;

        bool IsCompletion() const { return commandId == 0; }
        // A completion reaches its sink if the sink still exists; true then.
        bool Complete() const {
            const std::shared_ptr<plat::CompletionSink> live = sink.lock();
            if (live != nullptr) {
                live->Complete(sequence);
            }
            return live != nullptr;
        }
    };

    void PostCommand(plat::CommandTarget target, int commandId) override {
        Queue({target, commandId, {}, 0});
    }
    void PostCompletion(std::weak_ptr<plat::CompletionSink> sink, std::uint32_t sequence) override {
        Queue({nullptr, 0, std::move(sink), sequence});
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
    void Queue(Posted posted) {
        {
            std::lock_guard lock(mutex_);
            queue_.push_back(std::move(posted));
        }
        changed_.notify_all();
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Posted> queue_;
};
