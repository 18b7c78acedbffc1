/*
 * Run repeats Cycle until the shared running flag goes off, sleeping between passes on a condition
 * variable that Join can wake. A cycle first brings the channel in line with the chosen product
 * key, then turns what it reads there and in the shared flags into posted notices.
 */
#include "addin/tolvane/TolvaneAddin/addinMonitor.h"

#include <chrono>

#include "addin/tolvane/TolvaneAddin/tolvaneAddinCommMgr.h"

void CaddinSharedState::SetProductKey(const std::string& key) {
    std::lock_guard<std::mutex> guard(keyMutex_);
    productKey_ = key;
}

std::string CaddinSharedState::ProductKey() const {
    std::lock_guard<std::mutex> guard(keyMutex_);
    return productKey_;
}

CaddinMonitor::~CaddinMonitor() {
    Join();
}

void CaddinMonitor::Start() {
    if (thread_.joinable()) {
        return;
    }
    // Makes the first cycle post the presence even if it equals the values left from an earlier
    // run.
    reported_ = false;
    thread_ = std::thread([this] { Run(); });
}

void CaddinMonitor::Join() {
    if (!thread_.joinable()) {
        return;
    }
    {
        // The running flag must already be off, or the join never returns. Holding the mutex keeps
        // the wake-up from falling between the waiter's check of the flag and its sleep.
        std::lock_guard<std::mutex> guard(wakeMutex_);
        wake_.notify_all();
    }
    thread_.join();
}

void CaddinMonitor::Run() {
    while (state_.running) {
        Cycle();
        std::unique_lock<std::mutex> lock(wakeMutex_);
        wake_.wait_for(lock, std::chrono::milliseconds(timing_.monitorMs),
                       [this] { return !state_.running; });
    }
}

void CaddinMonitor::Cycle() {
    const std::string key = state_.ProductKey();
    if (channel_.IsOpen() && channel_.ProductKey() != key) {
        channel_.Close();
    }
    if (!channel_.IsOpen()) {
        channel_.Open(key);
    }
    const TolvaneCommPresence presence = channel_.ReadPresence();
    const bool present = presence.pid != 0 && presence.visible;
    if (channel_.IsOpen() && presence.pid == 0) {
        // Nobody is there: the program's next start may make a new block, so
        // attach again then.
        channel_.Close();
    }

    if (channel_.IsReceived() && !state_.busy) {
        channel_.ClearReceived();
        host_.PostNotice({EaddinNoticeKind::kRecordWaiting});
    }
    // The test against state_.present repeats the notice each cycle until that flag agrees. The
    // generation shows a restart between two cycles that both found the program present.
    if (!reported_ || present != lastPresent_ || present != state_.present ||
        (present && presence.generation != lastGeneration_)) {
        reported_ = true;
        lastPresent_ = present;
        lastGeneration_ = presence.generation;
        host_.PostNotice({EaddinNoticeKind::kPresenceChanged, present, presence.generation});
    }
    if (state_.highlight && !state_.replacement) {
        host_.PostNotice({EaddinNoticeKind::kClearHighlight});
    }
    host_.PostNotice({EaddinNoticeKind::kTick});
}
