/*
 * Lets several threads share one channel to the program. Open attaches for a product key and
 * starts polling; the poll thread then raises received_ or calls the failure notice, until Close
 * ends it. mutex_ guards the channel and its key, noticeMutex_ guards the notice, and received_ is
 * atomic so that the poll thread needs no lock for it.
 */
#include "addin/tolvane/TolvaneAddin/tolvaneAddinCommMgr.h"

#include <unistd.h>

#include <utility>

CtolvaneAddinCommMgr::~CtolvaneAddinCommMgr() {
    Close();
}

CtolvaneAddinCommMgr& CtolvaneAddinCommMgr::GetInstance() {
    static CtolvaneAddinCommMgr instance;
    return instance;
}

void CtolvaneAddinCommMgr::SetSendFailedNotice(std::function<void()> notice) {
    std::lock_guard<std::mutex> guard(noticeMutex_);
    sendFailed_ = std::move(notice);
}

bool CtolvaneAddinCommMgr::Open(const std::string& productKey) {
    std::lock_guard<std::mutex> guard(mutex_);
    if (channel_.IsOpen() && key_ == productKey) {
        return true;
    }
    // Another key drops the old channel first. The key is stored only after a successful open, so
    // it stays empty when Open fails.
    channel_.Close();
    key_.clear();
    if (productKey.empty()) {
        return false;
    }
    channel_.SetOwnWindow(OwnWindow());
    if (channel_.Open(productKey) != 0) {
        return false;
    }
    key_ = productKey;
    // Cleared before polling starts; afterwards it could wipe out a record just announced.
    received_ = false;
    channel_.StartPolling({[this] { received_.store(true); },
                           [this] {
                               // Close holds mutex_ while it waits for the poll thread, so taking
                               // mutex_ here could deadlock.
                               std::lock_guard<std::mutex> noticeGuard(noticeMutex_);
                               if (sendFailed_) {
                                   sendFailed_();
                               }
                           }});
    return true;
}

bool CtolvaneAddinCommMgr::IsOpen() const {
    std::lock_guard<std::mutex> guard(mutex_);
    return channel_.IsOpen();
}

std::string CtolvaneAddinCommMgr::ProductKey() const {
    std::lock_guard<std::mutex> guard(mutex_);
    return key_;
}

std::int32_t CtolvaneAddinCommMgr::OwnWindow() const {
    return static_cast<std::int32_t>(getpid());
}

bool CtolvaneAddinCommMgr::Send(const TolvaneCommData& record) {
    std::lock_guard<std::mutex> guard(mutex_);
    return channel_.Send(record);
}

void CtolvaneAddinCommMgr::SendOrRetry(const TolvaneCommData& record, int retryMs) {
    {
        std::lock_guard<std::mutex> guard(mutex_);
        if (channel_.IsOpen()) {
            channel_.SendOrRetry(record, retryMs);
            return;
        }
    }
    // mutex_ is free again here, so the notice may call the channel's methods, but it must not
    // call SetSendFailedNotice, which takes this same lock.
    std::lock_guard<std::mutex> noticeGuard(noticeMutex_);
    if (sendFailed_) {
        sendFailed_();
    }
}

bool CtolvaneAddinCommMgr::Receive(TolvaneCommData* record) {
    std::lock_guard<std::mutex> guard(mutex_);
    return channel_.Receive(record);
}

TolvaneCommPresence CtolvaneAddinCommMgr::ReadPresence() {
    std::lock_guard<std::mutex> guard(mutex_);
    return channel_.ReadPresence();
}

void CtolvaneAddinCommMgr::Close() {
    std::lock_guard<std::mutex> guard(mutex_);
    channel_.Close();
    key_.clear();
    received_ = false;
}
