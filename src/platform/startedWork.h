// Work started on a worker thread at once, whose starter goes on with its
// own work and waits for it later (behind a progress window, through
// plat::WaitWithProgress): a document's read runs while its window is built.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <stop_token>
#include <thread>

namespace plat {

class StartedWork {
  public:
    // Runs work on a new thread from now on. Work nobody waited for is asked
    // to stop when this goes, and waited for.
    explicit StartedWork(const std::function<void(std::stop_token stop)>& work);
    StartedWork(const StartedWork&) = delete;
    StartedWork& operator=(const StartedWork&) = delete;

    // True once the work has returned; waits for it at most that long.
    bool WaitFor(std::chrono::milliseconds most);
    void RequestStop() { worker_.request_stop(); }
    bool StopRequested() const { return worker_.get_stop_token().stop_requested(); }
    // Waits until the work has returned; true when it was asked to stop.
    bool Join();

  private:
    std::mutex mutex_;
    std::condition_variable ended_;
    bool finished_ = false;
    // Last: the thread starts once the rest is made.
    std::jthread worker_;
};

}  // namespace plat
