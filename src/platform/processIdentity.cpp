#include "platform/processIdentity.h"

#include <errno.h>
#include <limits.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <string_view>

#include "platform/fileSystem.h"

namespace plat {

namespace {

// The first line of a small file of the system, without its line break.
std::string FirstLine(const char* path) {
    std::string text;
    if (ReadWholeFile(path, &text) != 0) {
        return {};
    }
    return text.substr(0, text.find('\n'));
}

std::string LinkTarget(const char* path) {
    char target[PATH_MAX];
    const ssize_t length = readlink(path, target, sizeof target);
    return length > 0 ? std::string(target, static_cast<size_t>(length)) : std::string();
}

}  // namespace

const SystemIdentity& ThisSystem() {
    static const SystemIdentity identity = [] {
        SystemIdentity found;
        found.bootId = FirstLine("/proc/sys/kernel/random/boot_id");
        found.machineId = FirstLine("/etc/machine-id");
        if (found.machineId.empty()) {
            found.machineId = FirstLine("/var/lib/dbus/machine-id");
        }
        found.pidSpace = LinkTarget("/proc/self/ns/pid");
        return found;
    }();
    return identity;
}

int ProcessStartTime(int pid, uint64_t* ticks) {
    if (pid <= 0) {
        return ESRCH;
    }
    std::string stat;
    if (const int error = ReadWholeFile("/proc/" + std::to_string(pid) + "/stat", &stat);
        error != 0) {
        return error == ENOENT ? ESRCH : error;
    }
    // "pid (name) state ..." with the start time the 22nd field; the name
    // may hold spaces and parentheses, so the fields are counted from the
    // last ")".
    const size_t close = stat.rfind(')');
    if (close == std::string::npos) {
        return EIO;
    }
    std::string_view rest = std::string_view(stat).substr(close + 1);
    for (int field = 3; field <= 22; ++field) {
        rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
        const size_t end = std::min(rest.find(' '), rest.size());
        if (field == 22) {
            const auto [at, failed] = std::from_chars(rest.data(), rest.data() + end, *ticks);
            return failed == std::errc() && at == rest.data() + end ? 0 : EIO;
        }
        rest.remove_prefix(end);
    }
    return EIO;
}

}  // namespace plat
