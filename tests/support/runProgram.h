// Runs a program (absolute path first, then its arguments) and waits for it;
// what it prints on standard output is collected. Answers its exit code, or
// -1 when it could not run or did not exit normally. With usage, the
// child's own resource use (its peak memory alone, its CPU time) as well.
#pragma once

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

namespace testsupport {

inline int RunProgram(std::vector<std::string> args, std::string* output,
                      struct rusage* usage = nullptr) {
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    int pipes[2];
    if (pipe(pipes) != 0) {
        return -1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipes[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipes[0]);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipes[1]);
    char buffer[256];
    ssize_t n;
    while ((n = read(pipes[0], buffer, sizeof buffer)) > 0) {
        output->append(buffer, static_cast<size_t>(n));
    }
    close(pipes[0]);
    int status = 0;
    struct rusage own {};
    if (rc != 0 || wait4(pid, &status, 0, usage != nullptr ? usage : &own) < 0) {
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace testsupport
