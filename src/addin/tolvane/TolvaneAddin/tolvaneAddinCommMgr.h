// The add-in's side of the channel to the program: it attaches to the block
// the program made for a product key, names itself by its process id (two
// word-processor processes never take each other's replies), reads the
// program's presence record, and keeps a flag that a record of the program
// waits, which the monitor hands to the user-interface thread.
//
// The calls may come from the user-interface thread and the monitor's thread
// at once; Close (from either) waits for the poll thread to end.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

#include "lib/addinChannel/tolvaneCommChannel.h"

class CtolvaneAddinCommMgr {
  public:
    CtolvaneAddinCommMgr() = default;
    ~CtolvaneAddinCommMgr();
    CtolvaneAddinCommMgr(const CtolvaneAddinCommMgr&) = delete;
    CtolvaneAddinCommMgr& operator=(const CtolvaneAddinCommMgr&) = delete;

    // The one manager of the process.
    static CtolvaneAddinCommMgr& GetInstance();

    // Called from the poll thread when a record could not be sent in time or
    // was given up unanswered.
    void SetSendFailedNotice(std::function<void()> notice);

    // Attaches to the program's channel and starts polling; true when open
    // (also when it was already open for the key). False while the program
    // has never run for the key.
    bool Open(const std::string& productKey);
    bool IsOpen() const;
    std::string ProductKey() const;
    // The add-in's address in the records' target field.
    std::int32_t OwnWindow() const;

    bool IsReceived() const { return received_.load(); }
    void ClearReceived() { received_.store(false); }

    // Never waits: false at once while another record is in flight or the
    // channel is closed. Every field not given is zero.
    bool Send(const TolvaneCommData& record);
    // Sends now or as soon as the channel frees within retryMs; a record that
    // never goes, or that no program was there to take, is reported through
    // the send-failed notice. A running program takes it however busy.
    void SendOrRetry(const TolvaneCommData& record, int retryMs);
    // Takes the program's record addressed to any add-in or to this one.
    bool Receive(TolvaneCommData* record);
    TolvaneCommPresence ReadPresence();

    void Close();

  private:
    mutable std::mutex mutex_;
    CtolvaneCommChannel channel_{kCommFromAddin};
    std::string key_;
    std::atomic<bool> received_{false};
    std::mutex noticeMutex_;
    std::function<void()> sendFailed_;
};
