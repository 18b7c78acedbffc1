// A small block of memory shared by the processes of one user, for a channel
// between two programs: a lock that survives a holder that dies, a few
// counters any process may change without the lock, and a byte area the
// caller lays out itself.
//
// The block is a POSIX shared-memory object whose name carries the layout's
// version, a key only the user's runtime folder holds and the user id,
// created with mode 0600. An object that exists
// already is used only when it belongs to this user, has no access for group
// or others and has the block's size; anything else is refused, so another user can neither read
// the channel nor hand us a block of theirs. The object outlives the
// processes until its creator removes it.
//
// The lock is a process-shared robust mutex. When its holder dies, the next
// Lock() answers kOwnerDied and the caller repairs what the holder may have
// left half-changed before it unlocks.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace plat {

class SharedChannelMemory {
  public:
    static constexpr std::size_t kWordCount = 16;

    enum class OpenMode {
        // Creates the block, or attaches to this user's existing one.
        kCreateOrAttach,
        // Attaches to an existing block only.
        kAttachOnly,
    };
    enum class LockResult { kLocked, kOwnerDied, kTimedOut, kFailed };

    SharedChannelMemory() = default;
    ~SharedChannelMemory();
    SharedChannelMemory(const SharedChannelMemory&) = delete;
    SharedChannelMemory& operator=(const SharedChannelMemory&) = delete;

    // name is the object's name without the user part ("STD-TolvaneV18.
    // TolvaneComm.FileMap"); it may not hold a slash. Answers 0, or an errno
    // value: ENOENT (kAttachOnly and no block yet, or not made ready yet),
    // EPERM (a block of another owner, with group or other access, of
    // another size, or no plain object), EINVAL (a bad name), or what the
    // system reported. created tells whether this call made the block new.
    int Open(std::string_view name, std::size_t dataSize, OpenMode mode, bool* created = nullptr);
    void Close();
    bool IsOpen() const { return header_ != nullptr; }

    LockResult Lock();
    // Waits for the lock at most timeoutMs: a holder that is stopped or
    // stuck cannot hold the caller (kTimedOut).
    LockResult Lock(int timeoutMs);
    void Unlock();

    // The counters; index below kWordCount.
    std::atomic<std::uint32_t>& Word(std::size_t index);
    // Waits until the counter differs from expected, or up to timeoutMs.
    void WaitWhileEqual(std::size_t index, std::uint32_t expected, int timeoutMs);
    // Wakes every process waiting on the counter.
    void WakeAll(std::size_t index);

    std::span<std::uint8_t> Data();

    // The object's full name for this user. Like the program's single
    // instance, a block belongs to the user's runtime folder, which keeps a
    // random key that is part of the name ("/<name>.<key>.<uid>"): another
    // user can neither know the name nor make the object first, and
    // programs started with runtime folders of their own never share a
    // channel. Without a runtime folder of the user's alone the name is
    // "/<name>.<uid>", with a hash of $XDG_RUNTIME_DIR before the uid when
    // it is set to another folder than /run/user/<uid>.
    static std::string ObjectName(std::string_view name);
    // Removes the object of a full name; processes attached keep their
    // block. 0 or an errno value.
    static int Remove(const std::string& object);
    // Whether the object of a full name exists and another user made it.
    static bool IsAnotherUsers(const std::string& object);

    // Whether a block left in /dev/shm may go: it is attached, and its age
    // is the seconds since it was made or last resized.
    using StaleJudge = std::function<bool(SharedChannelMemory& block, long ageSeconds)>;
    // Removes this user's blocks of name, of every runtime folder, that
    // stale judges abandoned. Each is opened inside /dev/shm held open,
    // never through a link, and judged on that descriptor alone (the checks
    // of Open, its age, what stale reads in it); it is removed only while
    // its name still names the block judged.
    static void RemoveStale(std::string_view name, std::size_t dataSize, const StaleJudge& stale);

  private:
    struct Header;
    static std::size_t DataOffset();

    int OpenNamed(const std::string& object, std::size_t dataSize, OpenMode mode, bool* created);
    int Attach(int fd, std::size_t dataSize, bool create);

    // Set by tests alone (through their SharedChannelMemorySeam): runs after
    // a block was judged stale and before it is removed, where another
    // program of the user's may remove it and make its own.
    friend struct SharedChannelMemorySeam;
    static inline std::function<void()> afterJudged_;
    // The answer for what the mutex call returned (the lock repaired when
    // its holder died).
    LockResult Locked(int result);

    Header* header_ = nullptr;
    std::size_t mappedSize_ = 0;
};

}  // namespace plat
