/*
 * Hands one function at a time to a fixed set of threads and to the caller as well. Run publishes
 * the function under mutex_ with a new piece number and works as index 0 itself. Each Serve loop
 * that sees the new number while the piece is open counts itself in busy_ and calls the function,
 * and Run returns when busy_ is zero.
 */
#include "components/pellum400/store/tmWorkers.h"

namespace pellum {

CtmWorkers::CtmWorkers() {
    const unsigned cores = std::thread::hardware_concurrency();
    // With 8 cores this gives 6 helpers, called with indexes 1 to 6.
    const size_t helpers = cores > 2 ? cores - 2 : 0;
    threads_.reserve(helpers);
    for (size_t i = 0; i < helpers; ++i) {
        threads_.emplace_back([this, i] { Serve(i + 1); });
    }
}

CtmWorkers::~CtmWorkers() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ending_ = true;
    }
    wake_.notify_all();
    for (std::thread& thread : threads_) {
        thread.join();
    }
}

void CtmWorkers::Run(const std::function<void(size_t)>& work) {
    std::lock_guard<std::mutex> one(running_);
    if (threads_.empty()) {
        work(0);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        work_ = &work;
        open_ = true;
        ++piece_;
    }
    wake_.notify_all();
    work(0);
    // A thread not woken by now finds the piece closed: on a busy machine
    // it may not run for a while, and the piece is done without it.
    std::unique_lock<std::mutex> lock(mutex_);
    open_ = false;
    done_.wait(lock, [&] { return busy_ == 0; });
    work_ = nullptr;
}

void CtmWorkers::Serve(size_t index) {
    uint64_t served = 0;
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return ending_ || piece_ != served; });
        if (ending_) {
            return;
        }
        // Marked as seen even if closed, or the wait would return at once again.
        served = piece_;
        if (!open_) {
            continue;
        }
        ++busy_;
        const std::function<void(size_t)>* work = work_;
        lock.unlock();
        (*work)(index);
        lock.lock();
        if (--busy_ == 0) {
            done_.notify_one();
        }
    }
}

}  // namespace pellum
