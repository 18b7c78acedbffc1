/*
 * Passes notes and calls between two threads under one mutex: a new note overwrites the last,
 * while a call queues a pointer to a record on its caller's stack and blocks until Serve marks it
 * done.
 */
#include "platform/progressChannel.h"

#include <utility>

namespace plat {

void ProgressChannel::Note(std::string text) {
    const std::lock_guard<std::mutex> lock(mutex_);
    note_ = std::move(text);
}

void ProgressChannel::Call(const std::function<void()>& call) {
    if (std::this_thread::get_id() == owner_) {
        call();
        return;
    }
    Waiting waiting{&call};
    std::unique_lock<std::mutex> lock(mutex_);
    calls_.push_back(&waiting);
    served_.wait(lock, [&waiting] { return waiting.done; });
}

std::optional<std::string> ProgressChannel::TakeNote() {
    const std::lock_guard<std::mutex> lock(mutex_);
    return std::exchange(note_, std::nullopt);
}

void ProgressChannel::Serve() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!calls_.empty()) {
        Waiting* waiting = calls_.front();
        calls_.pop_front();
        // The call may show a window and serve events: the worker's notes
        // go on meanwhile.
        lock.unlock();
        (*waiting->call)();
        lock.lock();
        // Set under the lock, so the waiting thread cannot miss it; once the lock is released that
        // thread may return and its record is gone.
        waiting->done = true;
        served_.notify_all();
    }
}

}  // namespace plat
