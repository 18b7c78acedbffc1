// The one running script of the program, owned on the user-interface thread.
//
// A wait thread watches the process without reaping it (waitid with
// WNOWAIT) and, when it has ended, hands its end to the user-interface thread
// through the post function. Only the owner reaps, and only there, so a kill
// always reaches our own process: its id cannot have been given to another
// process before the owner has reaped it. Every end, natural or killed,
// clears the state first and then calls the end handler once. The script
// runs in a process group of its own, and a kill stops the group, so what the
// script started stops with it.
#pragma once

#include <functional>
#include <memory>
#include <thread>

#include "platform/childProcess.h"

class CquorinScriptProcess {
  public:
    // Runs the callable later on the user-interface thread; called from the
    // wait thread.
    using Post = std::function<void(std::function<void()>)>;
    using EndHandler = std::function<void(int exitCode)>;

    // The exit code of a script that was stopped.
    static constexpr int kKilledExitCode = 1;

    explicit CquorinScriptProcess(Post post);
    // A script still running is stopped and reaped; its end handler is not
    // called.
    ~CquorinScriptProcess();
    CquorinScriptProcess(const CquorinScriptProcess&) = delete;
    CquorinScriptProcess& operator=(const CquorinScriptProcess&) = delete;

    // Starts the process: 0, or an errno value (EBUSY while a script runs).
    int Start(const plat::ChildProcessRun& run, EndHandler onEnd);
    bool IsRunning() const { return pid_ != 0; }
    int GetProcessId() const { return pid_; }
    // Stops the running script; its end then arrives as a natural end does,
    // with kKilledExitCode. False when none runs.
    bool Kill();
    // The exit code of the last script that ended (0 before any).
    int GetExitCode() const { return exitCode_; }

  private:
    // Tells a posted end whether its owner still exists.
    struct Token {};

    void OnExited(int pid);
    void Reap(int* status);

    Post post_;
    std::shared_ptr<Token> token_ = std::make_shared<Token>();
    std::thread waiter_;
    EndHandler onEnd_;
    int pid_ = 0;
    bool killed_ = false;
    int exitCode_ = 0;
};
