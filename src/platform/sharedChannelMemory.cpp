#include "platform/sharedChannelMemory.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/futex.h>
#include <pthread.h>
#include <sys/mman.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace plat {

static_assert(sizeof(std::atomic<std::uint32_t>) == sizeof(std::uint32_t));
static_assert(std::atomic<std::uint32_t>::is_always_lock_free);

namespace {

constexpr std::uint32_t kMagic = 0x48435654;  // "TVCH"
constexpr std::uint32_t kLayoutVersion = 2;
// Longer names than this are no channel name of ours.
constexpr std::size_t kMaxNameLength = 200;
// The file in the runtime folder that keeps the key of this user's blocks'
// names, and the key's length (hex digits of random bits).
constexpr const char* kKeyFile = "tolvane-channel.key";
constexpr std::size_t kKeyLength = 32;

std::string RandomKey() {
    unsigned char bytes[kKeyLength / 2];
    if (getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) {
        return {};
    }
    std::string key;
    for (const unsigned char byte : bytes) {
        constexpr const char* kDigits = "0123456789abcdef";
        key += kDigits[byte >> 4];
        key += kDigits[byte & 15];
    }
    return key;
}

// The key in the folder: a file of the user's holding nothing else.
std::string ReadKey(int folder) {
    const int fd = openat(folder, kKeyFile, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return {};
    }
    char text[kKeyLength + 1];
    const ssize_t length = read(fd, text, sizeof text);
    struct stat status {};
    const bool own =
        fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == geteuid();
    close(fd);
    const std::string_view key(text, length > 0 ? static_cast<std::size_t>(length) : 0);
    if (!own || key.size() != kKeyLength ||
        key.find_first_not_of("0123456789abcdef") != std::string_view::npos) {
        return {};
    }
    return std::string(key);
}

// The key of this user's blocks' names, kept in the runtime folder, which
// is the user's alone: nobody else can know a block's name before it is made,
// and so take it first. Empty without such a folder.
std::string RuntimeKey() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime == nullptr || runtime[0] != '/') {
        return {};
    }
    const int folder = open(runtime, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0) {
        return {};
    }
    struct stat status {};
    std::string key;
    if (fstat(folder, &status) == 0 && status.st_uid == geteuid() &&
        (status.st_mode & (S_IRWXG | S_IRWXO)) == 0) {
        key = ReadKey(folder);
        const std::string made = key.empty() ? RandomKey() : std::string();
        // Written whole under a name of its own and then linked into place:
        // nobody reads half a key, and of two processes that make one at
        // once both take the first. A damaged one is replaced.
        const std::string temp = std::string(kKeyFile) + "." + made;
        const int fd = made.empty() ? -1
                                    : openat(folder, temp.c_str(),
                                             O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                             S_IRUSR | S_IWUSR);
        if (fd >= 0) {
            const bool written =
                write(fd, made.data(), made.size()) == static_cast<ssize_t>(made.size());
            close(fd);
            if (written && linkat(folder, temp.c_str(), folder, kKeyFile, 0) != 0 &&
                errno == EEXIST && ReadKey(folder).empty()) {
                renameat(folder, temp.c_str(), folder, kKeyFile);
            }
            unlinkat(folder, temp.c_str(), 0);
            key = ReadKey(folder);
        }
    }
    close(folder);
    return key;
}

// Where the system keeps its shared-memory objects, each a file by its
// name without the leading "/".
constexpr const char* kShmFolder = "/dev/shm";

// The entries of this user's blocks of name in the folder, for every runtime
// folder: the user part follows the version, or a hash of the runtime
// folder or the runtime key between them.
std::vector<std::string> ListObjects(int folder, std::string_view name) {
    const std::string prefix = std::string(name) + ".v" + std::to_string(kLayoutVersion) + ".";
    const std::string suffix = "." + std::to_string(geteuid());
    std::vector<std::string> entries;
    const int listed = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* listing = listed < 0 ? nullptr : fdopendir(listed);
    if (listing == nullptr) {
        if (listed >= 0) {
            close(listed);
        }
        return entries;
    }
    while (const dirent* entry = readdir(listing)) {
        const std::string_view file = entry->d_name;
        if (file.size() >= prefix.size() + suffix.size() - 1 && file.starts_with(prefix) &&
            file.ends_with(suffix)) {
            entries.emplace_back(file);
        }
    }
    closedir(listing);
    return entries;
}

}  // namespace

// The block's head; the caller's bytes follow it. magic is written last by
// the creator, so a process that attaches meanwhile sees "not ready".
struct SharedChannelMemory::Header {
    std::atomic<std::uint32_t> magic;
    std::uint32_t version;
    std::uint64_t dataSize;
    pthread_mutex_t mutex;
    std::atomic<std::uint32_t> words[kWordCount];
};

// The caller's bytes start on a cache line of their own.
std::size_t SharedChannelMemory::DataOffset() {
    return (sizeof(Header) + 63) / 64 * 64;
}

SharedChannelMemory::~SharedChannelMemory() {
    Close();
}

std::string SharedChannelMemory::ObjectName(std::string_view name) {
    const std::string user = std::to_string(geteuid());
    // The layout's version is part of the name: a block an earlier version
    // left in /dev/shm is another object, not a refusal at every start.
    std::string object = "/" + std::string(name) + ".v" + std::to_string(kLayoutVersion);
    if (const std::string key = RuntimeKey(); !key.empty()) {
        return object + "." + key + "." + user;
    }
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && *runtime != '\0' && "/run/user/" + user != runtime) {
        // FNV-1a of the folder: short, and the same in every process.
        std::uint32_t hash = 2166136261u;
        for (const char* c = runtime; *c != '\0'; ++c) {
            hash = (hash ^ static_cast<unsigned char>(*c)) * 16777619u;
        }
        char part[10];
        std::snprintf(part, sizeof part, ".%08x", hash);
        object += part;
    }
    return object + "." + user;
}

int SharedChannelMemory::Open(std::string_view name, std::size_t dataSize, OpenMode mode,
                              bool* created) {
    Close();
    if (created != nullptr) {
        *created = false;
    }
    if (name.empty() || name.size() > kMaxNameLength ||
        name.find_first_of(std::string_view("/\0", 2)) != std::string_view::npos) {
        return EINVAL;
    }
    return OpenNamed(ObjectName(name), dataSize, mode, created);
}

int SharedChannelMemory::OpenNamed(const std::string& object, std::size_t dataSize, OpenMode mode,
                                   bool* created) {
    bool made = false;
    int fd = -1;
    if (mode == OpenMode::kCreateOrAttach) {
        fd = shm_open(object.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
        made = fd >= 0;
        if (fd < 0 && errno != EEXIST) {
            return errno;
        }
    }
    if (fd < 0) {
        fd = shm_open(object.c_str(), O_RDWR | O_CLOEXEC, 0);
        if (fd < 0) {
            return errno;
        }
    }
    const int result = Attach(fd, dataSize, made);
    close(fd);
    if (result == 0 && created != nullptr) {
        *created = made;
    }
    return result;
}

int SharedChannelMemory::Attach(int fd, std::size_t dataSize, bool made) {
    const std::size_t size = DataOffset() + dataSize;
    struct stat status {};
    if (made) {
        // The process's umask may have taken more than group and other bits.
        if (fchmod(fd, S_IRUSR | S_IWUSR) != 0 || ftruncate(fd, static_cast<off_t>(size)) != 0) {
            return errno;
        }
    } else {
        if (fstat(fd, &status) != 0) {
            return errno;
        }
        if (!S_ISREG(status.st_mode) || status.st_uid != geteuid() ||
            (status.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
            return EPERM;
        }
        if (status.st_size == 0) {
            // Its creator died before it was sized: not ready yet.
            return ENOENT;
        }
        if (static_cast<std::size_t>(status.st_size) != size) {
            return EPERM;
        }
    }
    void* mapped = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (mapped == MAP_FAILED) {
        return errno;
    }
    auto* header = static_cast<Header*>(mapped);
    if (made) {
        pthread_mutexattr_t attributes;
        pthread_mutexattr_init(&attributes);
        pthread_mutexattr_setpshared(&attributes, PTHREAD_PROCESS_SHARED);
        pthread_mutexattr_setrobust(&attributes, PTHREAD_MUTEX_ROBUST);
        const int initResult = pthread_mutex_init(&header->mutex, &attributes);
        pthread_mutexattr_destroy(&attributes);
        if (initResult != 0) {
            munmap(mapped, size);
            return initResult;
        }
        header->version = kLayoutVersion;
        header->dataSize = dataSize;
        header->magic.store(kMagic, std::memory_order_release);
    } else if (header->magic.load(std::memory_order_acquire) != kMagic) {
        munmap(mapped, size);
        return ENOENT;
    } else if (header->version != kLayoutVersion || header->dataSize != dataSize) {
        munmap(mapped, size);
        return EPERM;
    }
    header_ = header;
    mappedSize_ = size;
    return 0;
}

void SharedChannelMemory::Close() {
    if (header_ != nullptr) {
        munmap(header_, mappedSize_);
        header_ = nullptr;
        mappedSize_ = 0;
    }
}

SharedChannelMemory::LockResult SharedChannelMemory::Lock() {
    return Locked(pthread_mutex_lock(&header_->mutex));
}

SharedChannelMemory::LockResult SharedChannelMemory::Lock(int timeoutMs) {
    timespec deadline{};
    clock_gettime(CLOCK_MONOTONIC, &deadline);
    deadline.tv_sec += timeoutMs / 1000;
    deadline.tv_nsec += static_cast<long>(timeoutMs % 1000) * 1000000L;
    if (deadline.tv_nsec >= 1000000000L) {
        deadline.tv_sec += 1;
        deadline.tv_nsec -= 1000000000L;
    }
    const int result = pthread_mutex_clocklock(&header_->mutex, CLOCK_MONOTONIC, &deadline);
    return result == ETIMEDOUT ? LockResult::kTimedOut : Locked(result);
}

SharedChannelMemory::LockResult SharedChannelMemory::Locked(int result) {
    if (result == 0) {
        return LockResult::kLocked;
    }
    if (result == EOWNERDEAD) {
        pthread_mutex_consistent(&header_->mutex);
        return LockResult::kOwnerDied;
    }
    return LockResult::kFailed;
}

void SharedChannelMemory::Unlock() {
    pthread_mutex_unlock(&header_->mutex);
}

std::atomic<std::uint32_t>& SharedChannelMemory::Word(std::size_t index) {
    return header_->words[index];
}

void SharedChannelMemory::WaitWhileEqual(std::size_t index, std::uint32_t expected, int timeoutMs) {
    timespec timeout{timeoutMs / 1000, static_cast<long>(timeoutMs % 1000) * 1000000L};
    // Not the private form: the waker is another process.
    syscall(SYS_futex, reinterpret_cast<std::uint32_t*>(&header_->words[index]), FUTEX_WAIT,
            expected, &timeout, nullptr, 0);
}

void SharedChannelMemory::WakeAll(std::size_t index) {
    syscall(SYS_futex, reinterpret_cast<std::uint32_t*>(&header_->words[index]), FUTEX_WAKE,
            INT_MAX, nullptr, nullptr, 0);
}

void SharedChannelMemory::RemoveStale(std::string_view name, std::size_t dataSize,
                                      const StaleJudge& stale) {
    const int folder = open(kShmFolder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) {
        return;
    }
    // In a sticky folder nobody but a name's owner (or root) may remove a
    // name or rename another over it, so a name found to be a block of the
    // user's names that block until a program of the user's removes it. The
    // name is looked at once more just before the unlink, for the block
    // another program of the user's may have made under it meanwhile (after
    // removing the stale one itself); the judged block stays attached until
    // then, so that no new block can have its identity. Between that look
    // and the unlink only a program of the user's could change the name.
    // A folder others may write without the sticky bit could have any name
    // swapped: nothing in it is removed.
    struct stat shm {};
    std::vector<std::string> entries;
    if (fstat(folder, &shm) == 0 &&
        ((shm.st_mode & S_ISVTX) != 0 || (shm.st_mode & (S_IWGRP | S_IWOTH)) == 0)) {
        entries = ListObjects(folder, name);
    }
    for (const std::string& entry : entries) {
        const int fd = openat(folder, entry.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            continue;
        }
        struct stat judged {};
        SharedChannelMemory block;
        if (fstat(fd, &judged) == 0 && block.Attach(fd, dataSize, false) == 0 &&
            stale(block, static_cast<long>(time(nullptr) - judged.st_ctime))) {
            if (afterJudged_) {
                afterJudged_();
            }
            struct stat named {};
            if (fstatat(folder, entry.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
                named.st_dev == judged.st_dev && named.st_ino == judged.st_ino) {
                unlinkat(folder, entry.c_str(), 0);
            }
        }
        close(fd);
    }
    close(folder);
}

int SharedChannelMemory::Remove(const std::string& object) {
    return shm_unlink(object.c_str()) == 0 ? 0 : errno;
}

bool SharedChannelMemory::IsAnotherUsers(const std::string& object) {
    struct stat status {};
    return lstat((kShmFolder + object).c_str(), &status) == 0 && status.st_uid != geteuid();
}

std::span<std::uint8_t> SharedChannelMemory::Data() {
    return {reinterpret_cast<std::uint8_t*>(header_) + DataOffset(), mappedSize_ - DataOffset()};
}

}  // namespace plat
