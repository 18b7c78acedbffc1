/*
 * Runs one child process at a time: Start launches it with a wait thread, the thread posts the
 * end, and OnExited reaps it and calls the handler. A nonzero pid_ marks the slot as taken until
 * Reap clears it.
 */
#include "client/app/quorinScriptProcess.h"

#include <sys/wait.h>

#include <cerrno>
#include <csignal>

CquorinScriptProcess::CquorinScriptProcess(Post post) : post_(std::move(post)) {}

CquorinScriptProcess::~CquorinScriptProcess() {
    if (pid_ != 0) {
        // The negative id addresses the whole process group.
        kill(-pid_, SIGKILL);
        int status = 0;
        Reap(&status);
    }
}

int CquorinScriptProcess::Start(const plat::ChildProcessRun& run, EndHandler onEnd) {
    if (pid_ != 0) {
        return EBUSY;
    }
    int pid = 0;
    if (int error = plat::StartChildProcess(run, true, &pid); error != 0) {
        return error;
    }
    pid_ = pid;
    killed_ = false;
    exitCode_ = 0;
    onEnd_ = std::move(onEnd);
    std::weak_ptr<Token> token = token_;
    waiter_ = std::thread([this, pid, token] {
        siginfo_t info{};
        while (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT) != 0 &&
               errno == EINTR) {
        }
        post_([this, pid, token] {
            // The owner may be destroyed before the posted call runs; the expired token then keeps
            // it from touching a dead object.
            if (!token.expired()) {
                OnExited(pid);
            }
        });
    });
    return 0;
}

bool CquorinScriptProcess::Kill() {
    if (pid_ == 0) {
        return false;
    }
    // Not reaped yet, so the group is still ours.
    killed_ = true;
    kill(-pid_, SIGKILL);
    return true;
}

void CquorinScriptProcess::Reap(int* status) {
    // The join comes before waitpid, since reaping first could leave the thread waiting on an id
    // that is gone.
    if (waiter_.joinable()) {
        waiter_.join();
    }
    while (waitpid(pid_, status, 0) < 0 && errno == EINTR) {
    }
    pid_ = 0;
}

void CquorinScriptProcess::OnExited(int pid) {
    if (pid != pid_) {
        return;
    }
    int status = 0;
    Reap(&status);
    exitCode_ = killed_ ? kKilledExitCode : plat::ExitCodeOfStatus(status);
    // Moving the handler out first lets it call Start again without its replacement being
    // overwritten.
    EndHandler onEnd = std::move(onEnd_);
    onEnd_ = nullptr;
    if (onEnd) {
        onEnd(exitCode_);
    }
}
