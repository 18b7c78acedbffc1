/*
 * The worker sets a flag and signals it, which timed waits watch, while Join relies on the
 * thread's own end.
 */
#include "platform/startedWork.h"

namespace plat {

StartedWork::StartedWork(const std::function<void(std::stop_token stop)>& work)
    : worker_([this, work](std::stop_token stop) {
          work(stop);
          {
              // Under the lock, so that a waiter cannot miss the notify between testing finished_
              // and sleeping.
              const std::lock_guard<std::mutex> lock(mutex_);
              finished_ = true;
          }
          ended_.notify_all();
      }) {}

bool StartedWork::WaitFor(std::chrono::milliseconds most) {
    std::unique_lock<std::mutex> lock(mutex_);
    return ended_.wait_for(lock, most, [this] { return finished_; });
}

bool StartedWork::Join() {
    if (worker_.joinable()) {
        worker_.join();
    }
    return StopRequested();
}

}  // namespace plat
