/*
 * Starts a program with converted arguments and environment and, if asked, waits for its end.
 * StartChildProcess builds both blocks, then Spawn sets up redirections and process group and
 * launches; errors come back as errno values. RunChildProcess adds the wait, with idle calls and a
 * stop that may arrive from another thread. The mutex it shares with the stop callback orders the
 * kill against the reaping.
 */
#include "platform/childProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>

#include "platform/codePage.h"

extern char** environ;

namespace plat {

namespace {

// Strings converted for the child and the pointer arrays execve wants.
class ArgumentBlock {
  public:
    // The text is stored even when characters were lost; the caller must give up on the error.
    int Add(const std::string& sjis) {
        size_t lost = 0;
        texts_.push_back(Utf8FromSjis(sjis, &lost));
        return lost == 0 ? 0 : EILSEQ;
    }
    int AddRaw(std::string text) {
        texts_.push_back(std::move(text));
        return 0;
    }
    // Call this after the last Add: a growing vector may move its strings, which would leave
    // earlier pointers dangling. The result belongs to this block and ends with the null that
    // marks the end of the list.
    char** Pointers() {
        pointers_.clear();
        for (std::string& text : texts_) {
            pointers_.push_back(text.data());
        }
        pointers_.push_back(nullptr);
        return pointers_.data();
    }

  private:
    std::vector<std::string> texts_;
    std::vector<char*> pointers_;
};

int BuildArguments(const std::vector<std::string>& argv, ArgumentBlock* block) {
    // Spawn looks at argv[0] without a check of its own, so an empty list or name is turned away
    // here.
    if (argv.empty() || argv[0].empty()) {
        return ENOENT;
    }
    for (const std::string& arg : argv) {
        if (int error = block->Add(arg); error != 0) {
            return error;
        }
    }
    return 0;
}

int BuildEnvironment(const std::vector<std::pair<std::string, std::string>>& added,
                     ArgumentBlock* block) {
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
        bool replaced = false;
        for (const auto& [name, value] : added) {
            // The "=" must follow the name directly: an added LANG replaces "LANG=C" but not
            // "LANGUAGE=ja". Equal leading bytes also prove the entry is long enough for the
            // index.
            if (std::strncmp(*entry, name.c_str(), name.size()) == 0 &&
                (*entry)[name.size()] == '=') {
                replaced = true;
            }
        }
        if (!replaced) {
            // Inherited entries pass byte for byte, without the Shift-JIS conversion that added
            // values get.
            block->AddRaw(*entry);
        }
    }
    for (const auto& [name, value] : added) {
        size_t lost = 0;
        std::string text = name + "=" + Utf8FromSjis(value, &lost);
        if (lost != 0) {
            return EILSEQ;
        }
        block->AddRaw(std::move(text));
    }
    return 0;
}

// The redirections of the child's output; a path that cannot be written in
// UTF-8 is refused.
int AddRedirections(const ChildProcessRun& run, posix_spawn_file_actions_t* actions,
                    std::string* out, std::string* err) {
    // One counter serves both paths, so a loss in either refuses the run before a file is opened.
    size_t lost = 0;
    *out = Utf8FromSjis(run.stdoutPath, &lost);
    *err = Utf8FromSjis(run.stderrPath, &lost);
    if (lost != 0) {
        return EILSEQ;
    }
    constexpr int kFlags = O_WRONLY | O_CREAT | O_TRUNC;
    // An empty path adds no action, and the child keeps the stream it inherits.
    if (!out->empty()) {
        if (int error = posix_spawn_file_actions_addopen(actions, 1, out->c_str(), kFlags, 0600);
            error != 0) {
            return error;
        }
    }
    if (!err->empty()) {
        return posix_spawn_file_actions_addopen(actions, 2, err->c_str(), kFlags, 0600);
    }
    return 0;
}

int Spawn(const ChildProcessRun& run, ArgumentBlock& args, char** envp, bool ownGroup, pid_t* pid) {
    char** argv = args.Pointers();
    posix_spawn_file_actions_t actions;
    if (int error = posix_spawn_file_actions_init(&actions); error != 0) {
        return error;
    }
    // Declared here so that the converted paths outlive the spawn call that uses them.
    std::string out;
    std::string err;
    if (int error = AddRedirections(run, &actions, &out, &err); error != 0) {
        // From here on, each way out must release what has been initialised so far.
        posix_spawn_file_actions_destroy(&actions);
        return error;
    }
    posix_spawnattr_t attributes;
    if (int error = posix_spawnattr_init(&attributes); error != 0) {
        posix_spawn_file_actions_destroy(&actions);
        return error;
    }
    if (ownGroup) {
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
        // Group 0 means a new group whose id is the child's own process id.
        posix_spawnattr_setpgroup(&attributes, 0);
    }
    // A name without a slash is looked up in PATH, as a shell would, but
    // without one.
    int error = std::strchr(argv[0], '/') != nullptr
                    ? posix_spawn(pid, argv[0], &actions, &attributes, argv, envp)
                    : posix_spawnp(pid, argv[0], &actions, &attributes, argv, envp);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return error;
}

}  // namespace

// A child ended by SIGKILL, signal 9, gives 128 + 9 = 137; a status that is neither an exit nor a
// signal death gives 255.
int ExitCodeOfStatus(int status) {
    if (WIFEXITED(status)) {
        return WEXITSTATUS(status);
    }
    if (WIFSIGNALED(status)) {
        return 128 + WTERMSIG(status);
    }
    return 255;
}

int StartChildProcess(const ChildProcessRun& run, bool ownGroup, int* pid) {
    ArgumentBlock args;
    ArgumentBlock env;
    if (int error = BuildArguments(run.argv, &args); error != 0) {
        return error;
    }
    if (int error = BuildEnvironment(run.environment, &env); error != 0) {
        return error;
    }
    pid_t started = 0;
    // The blocks are locals: the pointers need to last only until the spawn returns, as the child
    // then has its own copy.
    if (int error = Spawn(run, args, env.Pointers(), ownGroup, &started); error != 0) {
        return error;
    }
    *pid = started;
    return 0;
}

int RunChildProcess(const ChildProcessRun& run, int* exitCode) {
    int pid = 0;
    if (int error = StartChildProcess(run, false, &pid); error != 0) {
        return error;
    }
    // The child is waited for without being reaped, and reaped under the
    // lock the stop kills under: a kill never reaches another process that
    // was given the id after the child's.
    std::mutex reaping;
    bool reaped = false;
    bool killed = false;
    // If the stop was requested before this point, the callback runs right here and kills the
    // child at once. It is declared after the mutex and flags it uses, so it is unregistered
    // before they go.
    std::stop_callback onStop(run.stop, [&] {
        std::lock_guard lock(reaping);
        if (!reaped) {
            killed = kill(pid, SIGKILL) == 0;
        }
    });
    for (;;) {
        // Zeroed because waitid with WNOHANG can succeed while the child still runs; si_pid then
        // stays 0 and the loop goes on.
        siginfo_t info{};
        // WNOWAIT leaves the ended child as a zombie, which keeps its id taken. Without an idle
        // function the call blocks until the child ends.
        if (waitid(P_PID, static_cast<id_t>(pid), &info,
                   WEXITED | WNOWAIT | (run.idle ? WNOHANG : 0)) != 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        if (info.si_pid == pid) {
            break;
        }
        // Reached only when idle is set, since the blocking wait does not return success before
        // the child ends.
        run.idle();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    int status = 0;
    {
        std::lock_guard lock(reaping);
        // Returns at once, as the child has already ended; the lock is therefore held only
        // briefly.
        waitpid(pid, &status, 0);
        reaped = true;
    }
    // Once reaped is set the callback no longer writes this flag, so it can be read without the
    // lock. A kill that reached the child after its end but before the reaping also counts as
    // cancelled.
    if (killed) {
        return ECANCELED;
    }
    *exitCode = ExitCodeOfStatus(status);
    return 0;
}

}  // namespace plat
