// Runs this benchmark program again in a new process with the arguments
// given, its standard output led into a pipe that the caller reads: a
// measurement that must meet nothing an earlier one left in the process.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace benchsupport {

struct SpawnedSelf {
    pid_t pid = -1;
    // The child's standard output; null when it could not be opened.
    FILE* output = nullptr;
};

// pid -1 when the process could not be started.
inline SpawnedSelf SpawnSelf(const std::vector<std::string>& arguments) {
    static const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    SpawnedSelf spawned;
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) {
        return spawned;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    std::vector<char*> argv{const_cast<char*>(self.c_str())};
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    const int started =
        posix_spawn(&spawned.pid, self.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (started != 0) {
        spawned.pid = -1;
        close(out[0]);
        return spawned;
    }
    spawned.output = fdopen(out[0], "r");
    if (spawned.output == nullptr) {
        close(out[0]);
    }
    return spawned;
}

}  // namespace benchsupport
