#include "components/sharevault/sharedFolderLock.h"

#include <errno.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

#include "platform/fileSystem.h"

namespace {

// An empty lock file younger than this may be another program's, between
// making it and writing its holder.
constexpr auto kUnwrittenLockAge = std::chrono::seconds(60);
// The most a lock file holds: its holder's line.
constexpr size_t kMaxLockFileBytes = 1024;

std::string HostName() {
    char name[256] = {};
    if (gethostname(name, sizeof name - 1) != 0) {
        return "localhost";
    }
    return name;
}

std::string HolderText() {
    return HostName() + " " + std::to_string(getpid()) + "\n";
}

std::string UserName(uid_t uid) {
    struct passwd entry {};
    struct passwd* found = nullptr;
    char buffer[1024];
    if (getpwuid_r(uid, &entry, buffer, sizeof buffer, &found) == 0 && found != nullptr) {
        return found->pw_name;
    }
    return std::to_string(uid);
}

// Whether the holder the lock file names is gone: a process of this
// computer that no longer runs, or nobody named long after it was made.
bool IsHolderGone(const std::string& text, const struct stat& info) {
    const size_t space = text.find(' ');
    if (space == std::string::npos) {
        const auto made = std::chrono::system_clock::from_time_t(info.st_mtim.tv_sec);
        return std::chrono::system_clock::now() - made > kUnwrittenLockAge;
    }
    if (text.substr(0, space) != HostName()) {
        return false;  // another computer's: only it knows its processes
    }
    const long pid = std::strtol(text.c_str() + space + 1, nullptr, 10);
    return pid > 0 && pid != getpid() && kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

}  // namespace

CsharedFolderLock::State CsharedFolderLock::Inspect(const std::string& file, std::string* owner) {
    plat::HeldFolder folder;
    std::string name;
    if (plat::HoldFolderOf(file + ".lock", &folder, &name) != 0) {
        return State::kFree;
    }
    int raw = -1;
    const int error = folder.OpenForReading(name, &raw);
    if (error == ENOENT) {
        return State::kFree;
    }
    if (error != 0) {
        // A link, a folder or a fifo in its place: nobody's lock to take.
        if (owner != nullptr) {
            *owner = "?";
        }
        return State::kForeign;
    }
    struct stat info {};
    const bool known = fstat(raw, &info) == 0;
    if (known && info.st_uid != geteuid()) {
        close(raw);
        if (owner != nullptr) {
            *owner = UserName(info.st_uid);
        }
        return State::kForeign;
    }
    // Read only when it is the user's own, and within its bound: a larger
    // one is not a lock file the program wrote, and nobody's to take over.
    std::string text;
    const bool read = known && plat::ReadFromDescriptorUpTo(raw, kMaxLockFileBytes, &text) == 0;
    close(raw);
    if (read && IsHolderGone(text, info) && folder.Remove(name) == 0) {
        return State::kFree;
    }
    return State::kHeld;
}

std::unique_ptr<CsharedFolderLock> CsharedFolderLock::Take(const std::string& file, State* state) {
    plat::HeldFolder folder;
    std::string name;
    State found = State::kFree;
    if (plat::HoldFolderOf(file + ".lock", &folder, &name) == 0) {
        // Once more after a stale lock file was removed.
        for (int attempt = 0; attempt < 2; ++attempt) {
            const int error = folder.CreateExclusive(name, HolderText());
            if (error == 0) {
                return std::unique_ptr<CsharedFolderLock>(
                    new CsharedFolderLock(std::move(folder), std::move(name)));
            }
            found = error == EEXIST ? Inspect(file) : State::kFree;
            if (found != State::kFree || error != EEXIST) {
                break;
            }
        }
    }
    if (state != nullptr) {
        *state = found;
    }
    return nullptr;
}

CsharedFolderLock::~CsharedFolderLock() {
    folder_.Remove(name_);
}
