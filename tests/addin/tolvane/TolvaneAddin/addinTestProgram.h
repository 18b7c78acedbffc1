// The program's side of the channel for the add-in's tests: it writes its
// presence, takes the add-in's records (or, when told, leaves them waiting),
// answers a request for the translation with the one it was given, and sends
// control codes.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "lib/addinChannel/tolvaneCommChannel.h"

namespace addintest {

class TestProgram {
  public:
    explicit TestProgram(const std::string& key, bool visible = true) {
        opened_ = channel_.Open(key);
        channel_.SetProgramVisible(visible);
        channel_.StartPolling({[this] { OnRecordWaiting(); }, nullptr});
    }
    ~TestProgram() { channel_.Close(); }

    int Opened() const { return opened_; }
    void SetVisible(bool visible) { channel_.SetProgramVisible(visible); }
    // While false, the add-in's records stay unacknowledged.
    void SetTaking(bool taking) {
        std::lock_guard<std::mutex> guard(mutex_);
        taking_ = taking;
    }
    void SetTranslation(const std::string& translation) {
        std::lock_guard<std::mutex> guard(mutex_);
        translation_ = translation;
    }
    void SendControl(std::int32_t code) {
        TolvaneCommData record;
        record.command = kCommControl;
        SetCommCode(&record, code);
        channel_.SendOrRetry(record, 2000);
    }
    std::vector<TolvaneCommData> Received() {
        std::lock_guard<std::mutex> guard(mutex_);
        return received_;
    }
    // The first record of the command taken since `from`, waiting up to ms.
    bool WaitFor(int command, int ms, TolvaneCommData* found = nullptr, std::size_t from = 0) {
        std::unique_lock<std::mutex> lock(mutex_);
        return changed_.wait_for(lock, std::chrono::milliseconds(ms), [&] {
            for (std::size_t i = from; i < received_.size(); ++i) {
                if (received_[i].command == command) {
                    if (found != nullptr) {
                        *found = received_[i];
                    }
                    return true;
                }
            }
            return false;
        });
    }

  private:
    void OnRecordWaiting() {
        std::lock_guard<std::mutex> guard(mutex_);
        TolvaneCommData record;
        if (!taking_ || !channel_.Receive(&record)) {
            return;
        }
        received_.push_back(record);
        changed_.notify_all();
        if (record.command == kCommTranslation && !translation_.empty()) {
            TolvaneCommData reply;
            reply.command = kCommTranslation;
            reply.targetWindow = record.targetWindow;
            SetCommText(&reply, translation_);
            channel_.SendOrRetry(reply, 1000);
        }
    }

    CtolvaneCommChannel channel_{kCommFromProgram};
    int opened_ = -1;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool taking_ = true;
    std::string translation_;
    std::vector<TolvaneCommData> received_;
};

}  // namespace addintest
