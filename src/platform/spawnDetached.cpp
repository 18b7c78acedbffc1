/*
 * Spawns the program with this process's environment and leaves waitpid to a detached thread, so
 * the caller never blocks on the child.
 */
#include "platform/spawnDetached.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

extern char** environ;

namespace plat {

bool SpawnDetached(std::vector<std::string> args) {
    if (args.empty()) {
        return false;
    }
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    // posix_spawnp finds the end of the arguments by this null.
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        return false;
    }
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

}  // namespace plat
