// One side of the channel between the program and the word-processor add-in:
// one record at a time in a block of memory the two processes of the user
// share ("<product key>.TolvaneComm.FileMap").
//
// Handshake. A sender takes the channel (it is busy until the record is taken
// or given up), writes its record and raises the receive flag, naming the
// side that wrote it. The other side's poll thread sees the flag within one
// poll (at once, as the flag's change wakes it) and tells its owner, which
// calls Receive: that takes the record, clears the flag, acknowledges and
// frees the channel, all under the block's lock, so a record is taken once
// however many notices announce it.
//
// A record whose receiver is known to be there waits for it: the add-in's
// record stays while the program's presence names a live process, however
// long its user-interface thread is busy, and its sender renews its hold.
// Any other record (the program's, as add-ins keep no presence; the
// add-in's while no program is there) is given up by its sender's poll
// thread once nobody took it within 2000 ms, and the channel is free again;
// a record given to SendOrRetry that is given up is reported as failed.
//
// A side that dies cannot block the other: the lock is released with its
// holder, and a channel held by a process that is gone, or whose holder has
// not renewed its hold for far longer than a record waits unanswered, is
// freed by the next side that looks. A side that is stopped or stuck holding
// the lock cannot either: the lock is waited for kLockWaitMs at most, and a
// send that cannot take it has failed. A record that claims to come from the
// other side but does not (malformed) is cleared by the side it was flagged
// for, and reported once.
//
// Presence. The program keeps a record of itself in the block: its process,
// whether its main window is shown, and a generation that changes with every
// start. The add-in goes by it instead of looking for the program's window;
// once it says nobody is there, the add-in attaches again later, as the
// next program makes a block of its own.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "lib/addinChannel/tolvaneCommData.h"
#include "platform/sharedChannelMemory.h"

struct TolvaneCommPresence {
    // 0 when no program runs (or the one that wrote the record has gone).
    std::uint32_t pid = 0;
    bool visible = false;
    std::uint32_t generation = 0;
};

class CtolvaneCommChannel {
  public:
    static constexpr int kPollMs = 100;
    static constexpr int kAckTimeoutMs = 2000;
    static constexpr int kLockWaitMs = 25;

    struct Callbacks {
        // A record of the other side waits; called from the poll thread,
        // again every poll while it stays there.
        std::function<void()> recordWaiting;
        // A record given to SendOrRetry could not be sent in its time.
        std::function<void()> sendFailed;
    };

    // side is kCommFromProgram or kCommFromAddin: the direction this side
    // writes. The program's side creates the block; the add-in's attaches.
    explicit CtolvaneCommChannel(std::int32_t side);
    ~CtolvaneCommChannel();
    CtolvaneCommChannel(const CtolvaneCommChannel&) = delete;
    CtolvaneCommChannel& operator=(const CtolvaneCommChannel&) = delete;

    // 0, the errno value of SharedChannelMemory::Open, or ETIMEDOUT when
    // another process holds the lock. Opening the program's side clears the
    // record unless one is in flight.
    int Open(std::string_view productKey);
    bool IsOpen() const { return memory_.IsOpen(); }
    // The add-in's own window: records addressed to another window are
    // left for it. 0 (the program) takes every record of the other side.
    void SetOwnWindow(std::int32_t window) { ownWindow_ = window; }

    // Never waits: false at once while another record is in flight or one of
    // this side's is kept for retry. A record given up unanswered is not
    // reported: its caller sends it again when it still matters.
    bool Send(const TolvaneCommData& record);
    // Sends now, or keeps the record and tries again whenever the channel
    // frees, for up to retryMs; then Callbacks::sendFailed, which also tells
    // of a record sent but given up unanswered. A newer record replaces one
    // still waiting, which is reported as failed.
    void SendOrRetry(const TolvaneCommData& record, int retryMs);
    // Takes the waiting record of the other side; false, with nothing
    // changed, when there is none for this side.
    bool Receive(TolvaneCommData* record);

    // The program's side: its main window was shown or hidden.
    void SetProgramVisible(bool visible);
    TolvaneCommPresence ReadPresence();

    void StartPolling(Callbacks callbacks);
    // Told when Receive cleared a malformed record (on Receive's thread).
    void SetDroppedNotice(std::function<void()> dropped) { dropped_ = std::move(dropped); }
    // Waits for the poll thread to end.
    void StopPolling();
    // The program's side removes the block when it leaves it, unless an
    // add-in's record waits there for the next program.
    void Close();

    // Removes this user's blocks of the product that a program left behind
    // (it was killed, or was of an earlier version), of every runtime
    // folder; the program's side does this when it opens.
    static void RemoveStaleBlocks(std::string_view productKey);

  private:
    using Clock = std::chrono::steady_clock;
    struct Retry {
        TolvaneCommData record;
        Clock::time_point deadline;
    };

    // The block's lock within kLockWaitMs, with what a holder that died left
    // behind repaired.
    bool LockChannel();
    // Frees a channel whose holder is gone or has not renewed its hold for
    // too long.
    void RecoverStale();
    void DropRecord();
    // reported: a give-up of the record goes to Callbacks::sendFailed.
    bool SendLocked(const TolvaneCommData& record, bool reported);
    void WakePeers();
    void PollLoop();
    // The sender's side of one poll: the record in flight and a retry.
    void PollOwnRecord();
    // Whether the side this one writes to is known to be there to take it.
    bool ReceiverPresent();
    // Past the acknowledge time: renews the hold on a record whose receiver
    // is there, else gives it up; true when a reported record was given up.
    bool KeepOrGiveUp();

    const std::int32_t side_;
    std::int32_t ownWindow_ = 0;
    plat::SharedChannelMemory memory_;
    // The block's full name, to remove it by.
    std::string object_;
    Callbacks callbacks_;
    std::function<void()> dropped_;
    std::thread poller_;
    std::atomic<bool> stop_{false};
    // What this process sent and still waits for (guarded by state_).
    std::mutex state_;
    std::uint32_t inFlightSeq_ = 0;
    Clock::time_point inFlightSince_;
    bool inFlightReported_ = false;
    std::optional<Retry> retry_;
};
