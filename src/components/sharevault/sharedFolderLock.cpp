#include "components/sharevault/sharedFolderLock.h"

#include <errno.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <string_view>

#include "platform/fileSystem.h"
#include "platform/processIdentity.h"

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

// The holder's line: the host name and the pid, as earlier versions read
// them, then what tells the process from any other, ever: its start time,
// this boot, this computer and the namespace its pid is counted in.
std::string HolderText() {
    const plat::SystemIdentity& system = plat::ThisSystem();
    std::string text = HostName() + " " + std::to_string(getpid());
    uint64_t start = 0;
    if (!system.bootId.empty() && plat::ProcessStartTime(getpid(), &start) == 0) {
        text += " start=" + std::to_string(start) + " boot=" + system.bootId +
                " machine=" + system.machineId + " pidns=" + system.pidSpace;
    }
    return text + "\n";
}

// The value of a "key=value" field of the holder's line; empty when absent.
std::string_view FieldOf(std::string_view line, std::string_view key) {
    const std::string field = " " + std::string(key) + "=";
    const size_t at = line.find(field);
    if (at == std::string_view::npos) {
        return {};
    }
    const std::string_view value = line.substr(at + field.size());
    return value.substr(0, value.find(' '));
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

// Whether the holder the lock file names is gone, told without guessing:
// a process of this boot whose pid no process of its start time has now,
// any process of an earlier boot of this computer, or nobody named long
// after the file was made, or held longer than a holder of its kind holds
// it (heldAtMost). A holder of another computer is never taken for gone: a
// host name may be another computer's too, and a pid a later process's. So
// a holder an earlier version named by host and pid alone is gone only when
// the file is the user's own, names this host, and no process has the pid.
bool IsHolderGone(const std::string& text, const struct stat& info,
                  CsharedFolderLock::Age heldAtMost) {
    const auto age = std::chrono::system_clock::now() -
                     std::chrono::system_clock::from_time_t(info.st_mtim.tv_sec);
    const size_t space = text.find(' ');
    if (space == std::string::npos) {
        return age > kUnwrittenLockAge;
    }
    if (age > heldAtMost) {
        return true;
    }
    const std::string_view line = std::string_view(text).substr(0, text.find('\n'));
    const std::string_view pidText = line.substr(space + 1, line.find(' ', space + 1) - space - 1);
    int pid = 0;
    const auto [end, failed] =
        std::from_chars(pidText.data(), pidText.data() + pidText.size(), pid);
    if (failed != std::errc() || end != pidText.data() + pidText.size() || pid <= 0) {
        return false;
    }
    const plat::SystemIdentity& system = plat::ThisSystem();
    const std::string_view boot = FieldOf(line, "boot");
    if (boot.empty()) {
        uint64_t start = 0;
        return info.st_uid == geteuid() && line.substr(0, space) == HostName() &&
               plat::ProcessStartTime(pid, &start) == ESRCH;
    }
    if (system.bootId.empty()) {
        return false;
    }
    if (boot != system.bootId) {
        return !system.machineId.empty() && FieldOf(line, "machine") == system.machineId;
    }
    if (FieldOf(line, "pidns") != system.pidSpace) {
        return false;  // another container's process, by a pid of its own
    }
    uint64_t start = 0;
    const int error = plat::ProcessStartTime(pid, &start);
    return error == ESRCH || (error == 0 && std::to_string(start) != FieldOf(line, "start"));
}

}  // namespace

CsharedFolderLock::State CsharedFolderLock::Inspect(const std::string& file, std::string* owner,
                                                    Age heldAtMost) {
    plat::HeldFolder folder;
    std::string name;
    if (plat::HoldFolderOf(file + ".lock", &folder, &name) != 0) {
        return State::kFree;
    }
    return InspectIn(folder, name, owner, heldAtMost);
}

CsharedFolderLock::State CsharedFolderLock::InspectIn(const plat::HeldFolder& folder,
                                                      const std::string& name, std::string* owner,
                                                      Age heldAtMost) {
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
    // Removed only while its name still holds the file judged: a lock taken
    // meanwhile by a live holder is theirs.
    const bool removed =
        read && IsHolderGone(text, info, heldAtMost) && folder.RemoveMade(name, raw) == 0;
    close(raw);
    return removed ? State::kFree : State::kHeld;
}

std::unique_ptr<CsharedFolderLock> CsharedFolderLock::Take(const std::string& file, State* state,
                                                           Age heldAtMost) {
    plat::HeldFolder folder;
    std::string name;
    if (plat::HoldFolderOf(file + ".lock", &folder, &name) != 0) {
        if (state != nullptr) {
            *state = State::kFree;
        }
        return nullptr;
    }
    return TakeIn(folder, name, state, heldAtMost);
}

std::unique_ptr<CsharedFolderLock> CsharedFolderLock::TakeIn(const plat::HeldFolder& folder,
                                                             const std::string& name, State* state,
                                                             Age heldAtMost) {
    State found = State::kFree;
    plat::HeldFolder own;
    if (folder.Duplicate(&own) == 0) {
        // Once more after a stale lock file was removed.
        for (int attempt = 0; attempt < 2; ++attempt) {
            const int error = own.CreateExclusive(name, HolderText());
            if (error == 0) {
                return std::unique_ptr<CsharedFolderLock>(
                    new CsharedFolderLock(std::move(own), name));
            }
            found = error == EEXIST ? InspectIn(own, name, nullptr, heldAtMost) : State::kFree;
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
