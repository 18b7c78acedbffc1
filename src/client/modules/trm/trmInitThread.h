// The thread that runs the library's initialisation. Its exit code is
// kStillActive while it runs, then 0 when the initialisation succeeded and
// -1 when it failed. The owner polls or waits; the thread never deletes
// itself.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

class CtrmInitThread {
  public:
    static constexpr int kStillActive = 259;

    // Null when the thread cannot be started.
    static std::unique_ptr<CtrmInitThread> Start(std::function<int()> work);
    ~CtrmInitThread();
    CtrmInitThread(const CtrmInitThread&) = delete;
    CtrmInitThread& operator=(const CtrmInitThread&) = delete;

    int ExitCode() const { return exitCode_.load(); }
    void Wait();

  private:
    CtrmInitThread() = default;

    std::atomic<int> exitCode_{kStillActive};
    std::thread thread_;
};
