#include "platform/staleTempFiles.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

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

}  // namespace

int TempFileOwner(std::string_view name) {
    if (!name.starts_with(kPrefix) || !name.ends_with(kSuffix)) {
        return 0;
    }
    std::string_view middle =
        name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
    unsigned long pid = 0;
    unsigned long counter = 0;
    unsigned long random = 0;
    const size_t randomDigits = 8;
    if (!TakeNumber(&middle, false, &pid) || !middle.starts_with('-')) {
        return 0;
    }
    middle.remove_prefix(1);
    if (!TakeNumber(&middle, false, &counter) || !middle.starts_with('-')) {
        return 0;
    }
    middle.remove_prefix(1);
    const std::string_view hex = middle;
    if (hex.size() != randomDigits || !TakeNumber(&middle, true, &random) || !middle.empty() ||
        pid == 0 || pid > 0x7FFFFFFF) {
        return 0;
    }
    return static_cast<int>(pid);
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
        const int owner = TempFileOwner(entry->d_name);
        struct stat info {};
        if (owner == 0 || owner == self || !IsProcessGone(owner) ||
            fstatat(dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(info.st_mode) ||
            std::chrono::system_clock::from_time_t(info.st_mtim.tv_sec) > oldest) {
            continue;
        }
        unlinkat(dirfd(dir), entry->d_name, 0);
    }
    closedir(dir);
}

std::string NewTempFileName() {
    static std::atomic<unsigned> counter{0};
    std::random_device random;
    char name[64];
    std::snprintf(name, sizeof name, "%s%d-%u-%08x%s", std::string(kPrefix).c_str(),
                  static_cast<int>(getpid()), counter++, static_cast<unsigned>(random()),
                  std::string(kSuffix).c_str());
    return name;
}

}  // namespace plat
