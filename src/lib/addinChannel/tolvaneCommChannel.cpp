#include "lib/addinChannel/tolvaneCommChannel.h"

#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <utility>

namespace {

// The block's counters.
enum Word : std::size_t {
    // 0 clear; else 1 + the side that wrote the waiting record.
    kReceive,
    // The sequence number of the last record taken.
    kAcknowledge,
    // Changes whenever a record is written, taken or given up; the poll
    // threads sleep on it.
    kWake,
    // The process that holds the channel (0 when free), the sequence number
    // of its record and when it took the channel or last renewed its hold
    // (milliseconds of the system's monotonic clock, low 32 bits). Changed
    // under the lock only.
    kHolder,
    kHolderSeq,
    kHolderSince,
    kNextSeq,
    // The presence record, written by the program only.
    kPresencePid,
    kPresenceVisible,
    kPresenceGeneration,
};

// A holder that has not renewed its hold this much longer than a record
// waits unanswered has lost its poll thread; the channel is freed for the
// others.
constexpr std::uint32_t kStaleSlackMs = 1000;
// A block without a program this old is no program's that is still
// starting: its creator writes its presence at once.
constexpr long kStaleBlockSeconds = 60;

std::uint32_t MonotonicMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(now.tv_sec) * 1000u +
                                      static_cast<std::uint64_t>(now.tv_nsec) / 1000000u);
}

// A new presence block's first generation: microseconds, so that blocks
// made one after another within a millisecond still start apart.
std::uint32_t MonotonicUs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(now.tv_sec) * 1000000u +
                                      static_cast<std::uint64_t>(now.tv_nsec) / 1000u);
}

bool ProcessGone(std::uint32_t pid) {
    return kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

std::int32_t OtherSide(std::int32_t side) {
    return side == kCommFromProgram ? kCommFromAddin : kCommFromProgram;
}

std::uint32_t ReceiveFlagOf(std::int32_t writer) {
    return static_cast<std::uint32_t>(writer) + 1;
}

// Whether the block can go: no live program is in it, and no live add-in
// has a record in flight there for the next program to take.
bool Abandoned(plat::SharedChannelMemory& memory, bool programGone) {
    const std::uint32_t holder = memory.Word(kHolder).load();
    return programGone && (holder == 0 || ProcessGone(holder));
}

}  // namespace

CtolvaneCommChannel::CtolvaneCommChannel(std::int32_t side) : side_(side) {}

CtolvaneCommChannel::~CtolvaneCommChannel() {
    Close();
}

void CtolvaneCommChannel::RemoveStaleBlocks(std::string_view productKey) {
    plat::SharedChannelMemory::RemoveStale(
        std::string(productKey) + ".TolvaneComm.FileMap", kTolvaneCommDataSize,
        [](plat::SharedChannelMemory& block, long ageSeconds) {
            const std::uint32_t pid = block.Word(kPresencePid).load();
            return Abandoned(block, pid != 0 ? ProcessGone(pid) : ageSeconds >= kStaleBlockSeconds);
        });
}

int CtolvaneCommChannel::Open(std::string_view productKey) {
    const std::string name = std::string(productKey) + ".TolvaneComm.FileMap";
    const auto mode = side_ == kCommFromProgram
                          ? plat::SharedChannelMemory::OpenMode::kCreateOrAttach
                          : plat::SharedChannelMemory::OpenMode::kAttachOnly;
    if (side_ == kCommFromProgram) {
        // Blocks that programs killed outright left behind, of this
        // runtime folder and of others.
        RemoveStaleBlocks(productKey);
    }
    bool created = false;
    const int result = memory_.Open(name, kTolvaneCommDataSize, mode, &created);
    if (result != 0) {
        return result;
    }
    object_ = plat::SharedChannelMemory::ObjectName(name);
    if (!LockChannel()) {
        memory_.Close();
        return ETIMEDOUT;
    }
    RecoverStale();
    // A record in flight belongs to a live peer: it stays for us to take.
    if (side_ == kCommFromProgram && memory_.Word(kHolder).load() == 0) {
        DropRecord();
    }
    if (side_ == kCommFromProgram) {
        // A new block's generations start apart from the removed one's, which
        // an add-in may still have read.
        if (created) {
            memory_.Word(kPresenceGeneration).store(MonotonicUs());
        }
        memory_.Word(kPresenceVisible).store(0);
        memory_.Word(kPresencePid).store(static_cast<std::uint32_t>(getpid()));
        memory_.Word(kPresenceGeneration).fetch_add(1);
    }
    memory_.Unlock();
    return 0;
}

void CtolvaneCommChannel::SetProgramVisible(bool visible) {
    if (memory_.IsOpen() && side_ == kCommFromProgram) {
        memory_.Word(kPresenceVisible).store(visible ? 1 : 0);
    }
}

TolvaneCommPresence CtolvaneCommChannel::ReadPresence() {
    TolvaneCommPresence presence;
    if (!memory_.IsOpen()) {
        return presence;
    }
    presence.generation = memory_.Word(kPresenceGeneration).load();
    presence.pid = memory_.Word(kPresencePid).load();
    presence.visible = memory_.Word(kPresenceVisible).load() != 0;
    if (presence.pid != 0 && ProcessGone(presence.pid)) {
        presence.pid = 0;
        presence.visible = false;
    }
    return presence;
}

bool CtolvaneCommChannel::LockChannel() {
    switch (memory_.Lock(kLockWaitMs)) {
        case plat::SharedChannelMemory::LockResult::kLocked:
            return true;
        case plat::SharedChannelMemory::LockResult::kOwnerDied:
            // The holder died between any two of its steps: what it wrote
            // cannot be trusted, and nobody waits for it any more.
            DropRecord();
            memory_.Word(kHolder).store(0);
            return true;
        case plat::SharedChannelMemory::LockResult::kTimedOut:
        case plat::SharedChannelMemory::LockResult::kFailed:
            break;
    }
    return false;
}

void CtolvaneCommChannel::RecoverStale() {
    const std::uint32_t holder = memory_.Word(kHolder).load();
    if (holder == 0) {
        return;
    }
    const std::uint32_t held = MonotonicMs() - memory_.Word(kHolderSince).load();
    if (ProcessGone(holder) || held > kAckTimeoutMs + kStaleSlackMs) {
        memory_.Word(kReceive).store(0);
        memory_.Word(kHolder).store(0);
        memory_.Word(kWake).fetch_add(1);
    }
}

void CtolvaneCommChannel::DropRecord() {
    std::span<std::uint8_t> data = memory_.Data();
    std::fill(data.begin(), data.end(), std::uint8_t{0});
    memory_.Word(kReceive).store(0);
}

void CtolvaneCommChannel::WakePeers() {
    memory_.Word(kWake).fetch_add(1);
    memory_.WakeAll(kWake);
}

bool CtolvaneCommChannel::Send(const TolvaneCommData& record) {
    if (!memory_.IsOpen()) {
        return false;
    }
    std::lock_guard<std::mutex> guard(state_);
    // A record kept for retry goes first: a translation request that overtook
    // the sentence before it would be answered with the previous sentence's
    // translation, and the kept sentence replaced by the next one.
    return !retry_ && SendLocked(record, false);
}

bool CtolvaneCommChannel::SendLocked(const TolvaneCommData& record, bool reported) {
    if (!LockChannel()) {
        return false;
    }
    RecoverStale();
    if (memory_.Word(kHolder).load() != 0) {
        memory_.Unlock();
        return false;
    }
    std::uint32_t seq = memory_.Word(kNextSeq).fetch_add(1) + 1;
    if (seq == 0) {
        seq = memory_.Word(kNextSeq).fetch_add(1) + 1;
    }
    TolvaneCommData written = record;
    written.direction = side_;
    WriteTolvaneCommData(written, memory_.Data().first<kTolvaneCommDataSize>());
    memory_.Word(kHolder).store(static_cast<std::uint32_t>(getpid()));
    memory_.Word(kHolderSeq).store(seq);
    memory_.Word(kHolderSince).store(MonotonicMs());
    memory_.Word(kReceive).store(ReceiveFlagOf(side_));
    memory_.Unlock();
    inFlightSeq_ = seq;
    inFlightSince_ = Clock::now();
    inFlightReported_ = reported;
    WakePeers();
    return true;
}

void CtolvaneCommChannel::SendOrRetry(const TolvaneCommData& record, int retryMs) {
    if (!memory_.IsOpen()) {
        if (callbacks_.sendFailed) {
            callbacks_.sendFailed();
        }
        return;
    }
    bool replaced = false;
    {
        std::lock_guard<std::mutex> guard(state_);
        if (!retry_ && SendLocked(record, true)) {
            return;
        }
        replaced = retry_.has_value();
        retry_ = Retry{record, Clock::now() + std::chrono::milliseconds(retryMs)};
    }
    if (replaced && callbacks_.sendFailed) {
        callbacks_.sendFailed();
    }
}

bool CtolvaneCommChannel::Receive(TolvaneCommData* record) {
    const std::uint32_t waiting = ReceiveFlagOf(OtherSide(side_));
    if (!memory_.IsOpen() || memory_.Word(kReceive).load() != waiting) {
        return false;
    }
    if (!LockChannel()) {
        return false;
    }
    // Checked again under the lock: of two notices of one record, the
    // second finds it taken.
    if (memory_.Word(kReceive).load() != waiting) {
        memory_.Unlock();
        return false;
    }
    const TolvaneCommData taken =
        ReadTolvaneCommData(std::span<const std::uint8_t, kTolvaneCommDataSize>(
            memory_.Data().first<kTolvaneCommDataSize>()));
    if (taken.direction != OtherSide(side_)) {
        // Flagged as the other side's but not written by it: left there, it
        // would be announced at every poll for ever.
        DropRecord();
        memory_.Word(kHolder).store(0);
        memory_.Unlock();
        WakePeers();
        if (dropped_) {
            dropped_();
        }
        return false;
    }
    if (ownWindow_ != 0 && taken.targetWindow != 0 && taken.targetWindow != ownWindow_) {
        memory_.Unlock();
        return false;
    }
    memory_.Word(kReceive).store(0);
    memory_.Word(kAcknowledge).store(memory_.Word(kHolderSeq).load());
    memory_.Word(kHolder).store(0);
    memory_.Unlock();
    WakePeers();
    *record = taken;
    return true;
}

void CtolvaneCommChannel::StartPolling(Callbacks callbacks) {
    if (!memory_.IsOpen() || poller_.joinable()) {
        return;
    }
    callbacks_ = std::move(callbacks);
    stop_ = false;
    poller_ = std::thread([this] { PollLoop(); });
}

void CtolvaneCommChannel::StopPolling() {
    if (!poller_.joinable()) {
        return;
    }
    stop_ = true;
    memory_.WakeAll(kWake);
    poller_.join();
}

void CtolvaneCommChannel::Close() {
    StopPolling();
    {
        std::lock_guard<std::mutex> guard(state_);
        inFlightSeq_ = 0;
        retry_.reset();
    }
    // The add-in learns from the record that nobody is there, and attaches
    // again to the next program's block. The block goes with the program,
    // unless an add-in's record waits in it for the next one.
    if (memory_.IsOpen() && side_ == kCommFromProgram &&
        memory_.Word(kPresencePid).load() == static_cast<std::uint32_t>(getpid())) {
        memory_.Word(kPresenceVisible).store(0);
        memory_.Word(kPresencePid).store(0);
        if (Abandoned(memory_, true)) {
            plat::SharedChannelMemory::Remove(object_);
        }
    }
    memory_.Close();
}

void CtolvaneCommChannel::PollLoop() {
    const std::uint32_t waiting = ReceiveFlagOf(OtherSide(side_));
    while (!stop_) {
        const std::uint32_t seen = memory_.Word(kWake).load();
        if (memory_.Word(kReceive).load() == waiting && callbacks_.recordWaiting) {
            callbacks_.recordWaiting();
        }
        PollOwnRecord();
        if (stop_) {
            break;
        }
        memory_.WaitWhileEqual(kWake, seen, kPollMs);
    }
}

void CtolvaneCommChannel::PollOwnRecord() {
    bool failed = false;
    {
        std::lock_guard<std::mutex> guard(state_);
        if (inFlightSeq_ != 0) {
            const bool taken = memory_.Word(kAcknowledge).load() == inFlightSeq_;
            const bool freed = memory_.Word(kHolder).load() == 0 ||
                               memory_.Word(kHolderSeq).load() != inFlightSeq_;
            if (taken || freed) {
                inFlightSeq_ = 0;
            } else if (Clock::now() - inFlightSince_ >= std::chrono::milliseconds(kAckTimeoutMs)) {
                failed = KeepOrGiveUp();
            }
        }
        if (retry_ && inFlightSeq_ == 0) {
            if (SendLocked(retry_->record, true)) {
                retry_.reset();
            } else if (Clock::now() >= retry_->deadline) {
                retry_.reset();
                failed = true;
            }
        }
    }
    if (failed && callbacks_.sendFailed) {
        callbacks_.sendFailed();
    }
}

bool CtolvaneCommChannel::ReceiverPresent() {
    return side_ == kCommFromAddin && ReadPresence().pid != 0;
}

bool CtolvaneCommChannel::KeepOrGiveUp() {
    // A busy program takes the record late; given up, the user's sentence or
    // request would be lost without a word. The presence is read before the
    // lock is taken, so that nobody waits on the look at another process.
    const bool keep = ReceiverPresent();
    if (!LockChannel()) {
        // Judged again at the next poll.
        return false;
    }
    const bool ours =
        memory_.Word(kHolder).load() != 0 && memory_.Word(kHolderSeq).load() == inFlightSeq_;
    if (ours && keep) {
        memory_.Word(kHolderSince).store(MonotonicMs());
        memory_.Unlock();
        return false;
    }
    if (ours) {
        memory_.Word(kReceive).store(0);
        memory_.Word(kHolder).store(0);
    }
    memory_.Unlock();
    inFlightSeq_ = 0;
    WakePeers();
    return ours && inFlightReported_;
}
