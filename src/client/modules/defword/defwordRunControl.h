// What a defined-word worker shares with the window that shows its progress:
// the user's stop request, the percentage done and the phase text. The
// worker only writes these; the window reads them on its own thread.
#pragma once

#include <atomic>
#include <mutex>
#include <string>

class CdefwordRunControl {
  public:
    bool IsCancelled() const { return cancel_.load(); }
    void Cancel() { cancel_.store(true); }

    // 0 to 100.
    void SetPercent(double percent) { percent_.store(percent); }
    double GetPercent() const { return percent_.load(); }
    // done of total, 0 when total is 0.
    void SetProgress(unsigned long long done, unsigned long long total) {
        SetPercent(total == 0 ? 0.0
                              : static_cast<double>(done) * 100.0 / static_cast<double>(total));
    }

    void SetPhase(const std::string& text) {
        std::lock_guard<std::mutex> lock(mutex_);
        phase_ = text;
    }
    std::string GetPhase() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return phase_;
    }

  private:
    std::atomic<bool> cancel_{false};
    std::atomic<double> percent_{0.0};
    mutable std::mutex mutex_;
    std::string phase_;
};
