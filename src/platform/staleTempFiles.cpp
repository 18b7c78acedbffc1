#include "platform/staleTempFiles.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <random>
#include <set>

namespace plat {

namespace {

constexpr std::string_view kPrefix = ".tolvane-";
constexpr std::string_view kSuffix = ".tmp";
constexpr std::string_view kHostMark = "@";
constexpr size_t kMaxHostChars = 64;
constexpr auto kStaleAge = std::chrono::hours(1);

// Digits of the given kind, at least one; the text after them.
bool TakeNumber(std::string_view* text, bool hex, unsigned long* value) {
    size_t length = 0;
    *value = 0;
    while (length < text->size() && length < 10) {
        const char c = (*text)[length];
        const int digit = c >= '0' && c <= '9'          ? c - '0'
                          : hex && c >= 'a' && c <= 'f' ? c - 'a' + 10
                                                        : -1;
        if (digit < 0) {
            break;
        }
        *value = *value * (hex ? 16 : 10) + static_cast<unsigned long>(digit);
        ++length;
    }
    text->remove_prefix(length);
    return length > 0;
}

bool IsProcessGone(int pid) {
    return kill(pid, 0) != 0 && errno == ESRCH;
}

bool IsHostChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '-' || c == '_';
}

// This computer's name as temporary names carry it: empty when the system
// gives none of the characters a name may carry.
const std::string& ThisHost() {
    static const std::string host = [] {
        char name[256] = {};
        std::string kept;
        if (gethostname(name, sizeof name - 1) == 0) {
            for (const char* c = name; *c != '\0' && kept.size() < kMaxHostChars; ++c) {
                if (IsHostChar(*c)) {
                    kept += *c;
                }
            }
        }
        return kept;
    }();
    return host;
}

// Whether the file the name gives in the folder is a leftover of the user's
// to remove: judged on a descriptor of the file itself, never through a link.
bool IsOwnOldFile(int folderFd, const char* name, std::chrono::system_clock::time_point oldest,
                  struct stat* judged) {
    const int fd = openat(folderFd, name, O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool own = fstat(fd, judged) == 0 && S_ISREG(judged->st_mode) &&
                     judged->st_uid == geteuid() &&
                     std::chrono::system_clock::from_time_t(judged->st_mtim.tv_sec) <= oldest;
    close(fd);
    return own;
}

}  // namespace

TempFileMaker TempFileMakerOf(std::string_view name) {
    if (!name.starts_with(kPrefix) || !name.ends_with(kSuffix)) {
        return {};
    }
    std::string_view middle =
        name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
    unsigned long pid = 0;
    unsigned long counter = 0;
    unsigned long random = 0;
    const size_t randomDigits = 8;
    if (!TakeNumber(&middle, false, &pid) || !middle.starts_with('-')) {
        return {};
    }
    middle.remove_prefix(1);
    if (!TakeNumber(&middle, false, &counter) || !middle.starts_with('-')) {
        return {};
    }
    middle.remove_prefix(1);
    const size_t before = middle.size();
    if (!TakeNumber(&middle, true, &random) || before - middle.size() != randomDigits || pid == 0 ||
        pid > 0x7FFFFFFF) {
        return {};
    }
    std::string_view host;
    if (!middle.empty()) {
        if (!middle.starts_with(kHostMark)) {
            return {};
        }
        host = middle.substr(kHostMark.size());
        if (host.empty() || host.size() > kMaxHostChars || !std::ranges::all_of(host, IsHostChar)) {
            return {};
        }
    }
    return {static_cast<int>(pid), host};
}

void RemoveStaleTempFilesAt(int folderFd, const std::string& key) {
    static std::mutex mutex;
    static std::set<std::string> cleaned;
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (!cleaned.insert(key).second) {
            return;
        }
    }
    // The listing takes a descriptor of its own: the caller keeps its one.
    const int listed = openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* dir = listed < 0 ? nullptr : fdopendir(listed);
    if (dir == nullptr) {
        if (listed >= 0) {
            close(listed);
        }
        return;
    }
    const auto oldest = std::chrono::system_clock::now() - kStaleAge;
    const int self = static_cast<int>(getpid());
    while (const dirent* entry = readdir(dir)) {
        const TempFileMaker maker = TempFileMakerOf(entry->d_name);
        // A process of another computer is not known here, whatever runs
        // under its number on this one.
        if (maker.pid == 0 || maker.pid == self ||
            (!maker.host.empty() && maker.host != ThisHost()) || !IsProcessGone(maker.pid)) {
            continue;
        }
        struct stat judged {};
        struct stat named {};
        // The name may have been given to another file since the judgement:
        // only the file judged goes.
        if (IsOwnOldFile(dirfd(dir), entry->d_name, oldest, &judged) &&
            fstatat(dirfd(dir), entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            named.st_dev == judged.st_dev && named.st_ino == judged.st_ino) {
            unlinkat(dirfd(dir), entry->d_name, 0);
        }
    }
    closedir(dir);
}

std::string NewTempFileName() {
    static std::atomic<unsigned> counter{0};
    std::random_device random;
    char name[64];
    std::snprintf(name, sizeof name, "%s%d-%u-%08x", std::string(kPrefix).c_str(),
                  static_cast<int>(getpid()), counter++, static_cast<unsigned>(random()));
    std::string made = name;
    if (!ThisHost().empty()) {
        made += kHostMark;
        made += ThisHost();
    }
    return made + std::string(kSuffix);
}

}  // namespace plat
