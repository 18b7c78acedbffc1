#include "platform/threadPriority.h"

#include <sys/resource.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace plat {

namespace {

// A weight of about a tenth of a thread at the default priority.
constexpr int kBackgroundNice = 10;

struct DbackgroundHold {
    std::mutex mutex;
    std::condition_variable released;
    bool held = false;
    std::atomic<bool> ended{false};
};

DbackgroundHold& Hold() {
    static DbackgroundHold hold;
    return hold;
}

}  // namespace

void YieldToOtherThreads() {
    // On Linux each thread has its own nice value; 0 names the caller.
    setpriority(PRIO_PROCESS, 0, kBackgroundNice);
}

void HoldBackgroundWork() {
    DbackgroundHold& hold = Hold();
    std::lock_guard<std::mutex> lock(hold.mutex);
    hold.held = true;
    hold.ended = false;
}

void ReleaseBackgroundWork() {
    DbackgroundHold& hold = Hold();
    {
        std::lock_guard<std::mutex> lock(hold.mutex);
        if (!hold.held) {
            return;
        }
        hold.held = false;
    }
    hold.released.notify_all();
}

void EndBackgroundWork() {
    Hold().ended = true;
    ReleaseBackgroundWork();
}

bool BackgroundWorkEnded() {
    return Hold().ended;
}

bool WaitForBackgroundTurn(std::chrono::milliseconds limit) {
    DbackgroundHold& hold = Hold();
    std::unique_lock<std::mutex> lock(hold.mutex);
    return hold.released.wait_for(lock, limit, [&hold] { return !hold.held; });
}

}  // namespace plat
