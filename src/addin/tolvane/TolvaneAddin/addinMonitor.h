// The add-in's monitor: a thread that every cycle attaches to the chosen
// edition's channel, reads the program's presence and hands what it saw to
// the user-interface thread as notices (a waiting record, the program come or
// gone, a highlight to clear, the caption check). It never touches the
// document; the flags it reads are the connect object's, shared here.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

#include "addin/tolvane/TolvaneAddin/addinHostApi.h"
#include "addin/tolvane/TolvaneAddin/addinTiming.h"

class CtolvaneAddinCommMgr;

// What the user-interface thread and the monitor both read.
class CaddinSharedState {
  public:
    std::atomic<bool> running{false};
    // A replacement runs: received records are left for it.
    std::atomic<bool> busy{false};
    // A selection, sending or replacement runs: no highlight is cleared.
    std::atomic<bool> replacement{false};
    // A highlighted sentence waits to be cleared when the selection leaves.
    std::atomic<bool> highlight{false};
    // The program was there at the last notice the user-interface thread
    // took.
    std::atomic<bool> present{false};

    void SetProductKey(const std::string& key);
    std::string ProductKey() const;

  private:
    mutable std::mutex keyMutex_;
    std::string productKey_;
};

class CaddinMonitor {
  public:
    CaddinMonitor(CaddinSharedState& state, CtolvaneAddinCommMgr& channel, CaddinHostApi& host,
                  const DaddinTiming& timing)
        : state_(state), channel_(channel), host_(host), timing_(timing) {}
    ~CaddinMonitor();
    CaddinMonitor(const CaddinMonitor&) = delete;
    CaddinMonitor& operator=(const CaddinMonitor&) = delete;

    // Starts the thread unless it runs; it ends once the running flag is off.
    void Start();
    // Clears nothing itself: wakes the thread and waits for it to end.
    void Join();

  private:
    void Run();
    void Cycle();

    CaddinSharedState& state_;
    CtolvaneAddinCommMgr& channel_;
    CaddinHostApi& host_;
    const DaddinTiming timing_;
    std::thread thread_;
    std::mutex wakeMutex_;
    std::condition_variable wake_;
    bool lastPresent_ = false;
    std::uint32_t lastGeneration_ = 0;
    bool reported_ = false;
};
