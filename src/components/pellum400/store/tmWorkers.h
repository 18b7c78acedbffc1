// A few threads made once that share one piece of work at a time with the
// thread that hands it over: a similar search on a large memory scores its
// candidates on all of them. They run at normal priority and number one
// less than the machine's cores with the caller, so that one core stays
// free for the window; on a machine of two cores or fewer there are none
// and the caller works alone. Destruction waits for them to end.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace pellum {

class CtmWorkers {
  public:
    CtmWorkers();
    ~CtmWorkers();
    CtmWorkers(const CtmWorkers&) = delete;
    CtmWorkers& operator=(const CtmWorkers&) = delete;

    // Calls work(0) on the caller's thread and work(i) on each other thread
    // i that wakes before work(0) returned, and returns when every call
    // made returned: work shares its parts out among the calls, taking the
    // next one until none is left, so that a thread the system runs late
    // holds nothing up. One piece at a time: a second caller waits.
    void Run(const std::function<void(size_t)>& work);

  private:
    void Serve(size_t index);

    std::mutex running_;  // one piece at a time
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    const std::function<void(size_t)>* work_ = nullptr;
    uint64_t piece_ = 0;  // counts the pieces handed over
    bool open_ = false;   // the piece may still be joined
    size_t busy_ = 0;     // threads working on it
    bool ending_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace pellum
