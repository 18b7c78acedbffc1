// Child processes started with an argument vector, never through a shell, so
// no text of a file name or setting is ever read as a command. Arguments are
// program text (Shift-JIS) and reach the child as UTF-8, as file names do on
// disk.
#pragma once

#include <functional>
#include <stop_token>
#include <string>
#include <utility>
#include <vector>

namespace plat {

struct ChildProcessRun {
    // argv[0] is the program: a path, or a name looked up in PATH.
    std::vector<std::string> argv;
    // Added to the environment the program inherits.
    std::vector<std::pair<std::string, std::string>> environment;
    // Called about every 20 ms while the child runs, so that the caller's
    // window keeps painting; may be empty.
    std::function<void()> idle;
    // A stop asked while the child runs kills it (RunChildProcess then
    // answers ECANCELED); work on a worker thread is stopped through it.
    std::stop_token stop;
    // When set, the child's standard output or error goes to this file,
    // created or emptied (the file's own mode 0600).
    std::string stdoutPath;
    std::string stderrPath;
};

// Starts the program and waits for it to end. Answers 0 with the exit status
// in exitCode (128 + the signal number for a child killed by a signal), or
// the errno value of a program that could not be started (ENOENT, EACCES,
// EILSEQ for an argument that cannot be written in UTF-8), or ECANCELED for
// a child killed at the run's stop.
int RunChildProcess(const ChildProcessRun& run, int* exitCode);

// Starts the program and returns at once with its process id; the caller
// reaps it. With ownGroup the child leads a process group of its own, so
// that whatever it starts can be stopped with it. Answers 0 or an errno value
// as RunChildProcess does.
int StartChildProcess(const ChildProcessRun& run, bool ownGroup, int* pid);

// The exit code of a wait status: the exit status, 128 + the signal number
// for a child killed by a signal.
int ExitCodeOfStatus(int status);

}  // namespace plat
