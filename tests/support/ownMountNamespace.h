// Runs work in a child process with a mount namespace of its own, after the
// mounts it needs are made there: the machine's mounts are not touched. A
// user namespace is made too where the user may not make a mount namespace
// alone.
#pragma once

#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <optional>
#include <string>

namespace testsupport {

// The work's answer, or nullopt where the system gives no such namespace or
// a mount failed.
inline std::optional<bool> InOwnMountNamespace(const std::function<bool()>& mount,
                                               const std::function<bool()>& work) {
    const uid_t uid = geteuid();
    const gid_t gid = getegid();
    const pid_t child = fork();
    if (child == 0) {
        const auto write = [](const char* file, const std::string& text) {
            std::ofstream out(file);
            out << text;
            return static_cast<bool>(out.flush());
        };
        const bool own =
            unshare(CLONE_NEWNS) == 0 ||
            (unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0 && write("/proc/self/setgroups", "deny") &&
             write("/proc/self/uid_map", std::to_string(uid) + " " + std::to_string(uid) + " 1") &&
             write("/proc/self/gid_map", std::to_string(gid) + " " + std::to_string(gid) + " 1"));
        if (!own || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 || !mount()) {
            _exit(2);
        }
        _exit(work() ? 0 : 1);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) == 2) {
        return std::nullopt;
    }
    return WEXITSTATUS(status) == 0;
}

}  // namespace testsupport
