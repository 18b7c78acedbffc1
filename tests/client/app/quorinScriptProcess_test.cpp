/*
 * Covers the way of a script from its file name to its exit code: the interpreter chosen by
 * extension, the command line built from a DfileScriptRun, and the child process that
 * CquorinScriptProcess starts, kills and reaps. The end of a process arrives in two steps: a wait
 * thread posts a call, and the owner's state changes only when the test runs that call through
 * PostQueue. Tests therefore call RunNext before they look at the result. The last two run the
 * staged tolvane-script program itself.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "client/app/quorinScriptCommandLine.h"
#include "client/app/quorinScriptProcess.h"
#include "client/script/scriptInterpreter.h"
#include "support/tempDir.h"

namespace {

// What the event loop is to the program: the wait thread posts, the test
// runs the posted ends on its own thread, as the user-interface thread does.
class PostQueue {
  public:
    // The returned function keeps a pointer to this queue and is called from the wait thread, so
    // the queue must outlive the process object. The tests declare the queue first for that
    // reason.
    CquorinScriptProcess::Post Poster() {
        return [this](std::function<void()> call) {
            std::lock_guard<std::mutex> lock(mutex_);
            calls_.push_back(std::move(call));
            ready_.notify_one();
        };
    }
    // Runs the next posted call; false when none came within the time. The
    // default only catches an end that never comes: beside other test runs a
    // script's interpreter took more than ten seconds to start and end.
    bool RunNext(std::chrono::milliseconds limit = std::chrono::seconds(60)) {
        std::function<void()> call;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            // The condition is checked before waiting too, so a call posted earlier is not missed.
            if (!ready_.wait_for(lock, limit, [this] { return !calls_.empty(); })) {
                return false;
            }
            call = std::move(calls_.front());
            calls_.pop_front();
        }
        // Run after the lock is released: a call that posts another one would otherwise block on
        // the same mutex.
        call();
        return true;
    }

  private:
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<std::function<void()>> calls_;
};

plat::ChildProcessRun Program(std::vector<std::string> argv) {
    plat::ChildProcessRun run;
    run.argv = std::move(argv);
    return run;
}

// A process that has ended but is not reaped yet counts as gone.
bool ProcessRuns(int pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) {
        return false;
    }
    // The state letter stands two places after the parenthesis that closes the program name. The
    // name may hold parentheses itself, so the last one counts: in "42 (a) b) Z 1" it is at index
    // 8, and index 10 gives Z, a process that has ended.
    const size_t end = line.rfind(')');
    return end != std::string::npos && end + 2 < line.size() && line[end + 2] != 'Z';
}

TEST(ScriptInterpreter, ChosenByTheFileNameExtension) {
    const struct {
        const char* path;
        const char* interpreter;
    } cases[] = {
        {"/home/u/open.py", "python3"},
        {"/home/u/OPEN.PY", "python3"},
        {"save.sh", "sh"},
        {"run.pl", "perl"},
        {"/x/y.js", "node"},
        {"/filters/upper", ""},
        {"/scripts.py/filter", ""},  // a folder's extension is not the file's
        {".py", ""},
        {"report.pyc", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ScriptInterpreterFor(c.path), c.interpreter) << c.path;
    }
}

// The order is runner, script, switches, then the script's own arguments. Direction 0 gives /TK:EJ
// and -1 leaves that switch out, as an empty docType, inputKind or outputKind does with its own.
TEST(ScriptCommandLine, ScriptsGoThroughTheRunnerWithTheirSwitches) {
    DfileScriptRun run;
    run.scriptPath = "/s/open.py";
    run.docType = "New";
    run.inputKind = "txt";
    run.arguments = {"/tmp/a b.txt", "given"};
    plat::ChildProcessRun process = BuildScriptProcess(run, "/bin/tolvane-script", 0);
    const std::vector<std::string> expected = {"/bin/tolvane-script",
                                               "/s/open.py",
                                               "/ST:1",
                                               "/PID:StdTolvane.App.18",
                                               "/TK:EJ",
                                               "/DT:New",
                                               "/IF:txt",
                                               "/tmp/a b.txt",
                                               "given"};
    EXPECT_EQ(process.argv, expected);

    run.docType.clear();
    run.inputKind.clear();
    run.outputKind = "out";
    run.arguments.clear();
    const std::vector<std::string> withoutDirection = {"/bin/tolvane-script", "/s/open.py", "/ST:1",
                                                       "/PID:StdTolvane.App.18", "/OF:out"};
    EXPECT_EQ(BuildScriptProcess(run, "/bin/tolvane-script", -1).argv, withoutDirection);
}

// Without a known extension the runner is left out and the kinds travel in the environment
// instead. An empty outputKind is still set there, as an empty value.
TEST(ScriptCommandLine, OtherFilesRunAsProgramsWithTheirArgumentsOnly) {
    DfileScriptRun run;
    run.scriptPath = "/filters/upper";
    run.docType = "Opened";
    run.inputKind = "txt";
    run.arguments = {"in", "out"};
    plat::ChildProcessRun process = BuildScriptProcess(run, "/bin/tolvane-script", 1);
    EXPECT_EQ(process.argv, (std::vector<std::string>{"/filters/upper", "in", "out"}));
    const std::vector<std::pair<std::string, std::string>> environment = {
        {"TOLVANE_DOC_TYPE", "Opened"}, {"TOLVANE_INPUT_KIND", "txt"}, {"TOLVANE_OUTPUT_KIND", ""}};
    EXPECT_EQ(process.environment, environment);
}

TEST(ScriptProcess, EveryEndClearsTheStateBeforeTheHandlerRuns) {
    PostQueue queue;
    CquorinScriptProcess process(queue.Poster());
    struct {
        std::vector<std::string> argv;
        bool kill;
        int exitCode;
    } cases[] = {
        {{"sh", "-c", "exit 3"}, false, 3},
        {{"true"}, false, 0},
        {{"sleep", "30"}, true, CquorinScriptProcess::kKilledExitCode},
    };
    for (const auto& c : cases) {
        std::vector<std::pair<bool, int>> ends;
        // The handler notes IsRunning at the moment it is called, which shows that the state was
        // cleared before it and not after.
        ASSERT_EQ(process.Start(Program(c.argv),
                                [&](int code) { ends.emplace_back(process.IsRunning(), code); }),
                  0);
        EXPECT_TRUE(process.IsRunning());
        // Refused even if the first program has already ended: the owner counts as busy until the
        // posted end has been run.
        EXPECT_EQ(process.Start(Program({"true"}), {}), EBUSY);
        if (c.kill) {
            EXPECT_TRUE(process.Kill());
        }
        ASSERT_TRUE(queue.RunNext());
        ASSERT_EQ(ends.size(), 1u) << c.argv[0];
        EXPECT_FALSE(ends[0].first);
        EXPECT_EQ(ends[0].second, c.exitCode);
        EXPECT_EQ(process.GetExitCode(), c.exitCode);
        EXPECT_FALSE(process.Kill());
    }
}

// The failure comes back from Start itself as an errno value, so no end may be posted later. The
// short wait makes sure of that.
TEST(ScriptProcess, AProgramThatCannotStartLeavesNoState) {
    PostQueue queue;
    CquorinScriptProcess process(queue.Poster());
    EXPECT_EQ(process.Start(Program({"/nonexistent/script-host"}), {}), ENOENT);
    EXPECT_FALSE(process.IsRunning());
    EXPECT_FALSE(queue.RunNext(std::chrono::milliseconds(50)));
}

TEST(ScriptProcess, KillStopsWhatTheScriptStarted) {
    testsupport::TempDir dir;
    PostQueue queue;
    CquorinScriptProcess process(queue.Poster());
    const std::string pidFile = dir.File("child.pid");
    // The shell receives the file's path as $0, which spares quoting it inside the script. It
    // starts sleep in the background and waits, so sleep is a grandchild of the test.
    ASSERT_EQ(
        process.Start(Program({"sh", "-c", "sleep 30 & echo $! > \"$0\"; wait", pidFile}), {}), 0);
    std::string text;
    // Waits up to 500 times 10 ms, five seconds, for the newline, so that a half-written number is
    // never parsed.
    for (int i = 0; i < 500 && text.find('\n') == std::string::npos; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        text = std::filesystem::exists(pidFile) ? dir.Read("child.pid") : "";
    }
    const int grandchild = std::stoi(text);
    process.Kill();
    ASSERT_TRUE(queue.RunNext());
    // RunNext reports the end of the shell only; the grandchild may take a little longer to
    // vanish.
    for (int i = 0; i < 500 && ProcessRuns(grandchild); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(ProcessRuns(grandchild));
}

TEST(ScriptProcess, AnOwnerThatGoesStopsAndReapsItsScript) {
    PostQueue queue;
    int pid = 0;
    bool ended = false;
    {
        // The inner scope destroys the owner while its script still runs. The process is checked
        // right afterwards without polling, so the destructor has to stop and reap it before it
        // returns.
        CquorinScriptProcess process(queue.Poster());
        ASSERT_EQ(process.Start(Program({"sleep", "30"}), [&](int) { ended = true; }), 0);
        pid = process.GetProcessId();
    }
    EXPECT_FALSE(ProcessRuns(pid));
    // The end the wait thread posted finds no owner and does nothing.
    ASSERT_TRUE(queue.RunNext());
    EXPECT_FALSE(ended);
}

// A stop given while the script ends by itself: whichever comes first, the
// script ends once, is reaped once, and the owner is idle afterwards.
TEST(ScriptProcess, AbortAgainstNaturalEnd) {
    PostQueue queue;
    CquorinScriptProcess process(queue.Poster());
    int killedEnds = 0;
    for (int i = 0; i < 200; ++i) {
        int ends = 0;
        int code = -1;
        ASSERT_EQ(process.Start(Program({"true"}),
                                [&](int c) {
                                    ++ends;
                                    code = c;
                                }),
                  0);
        // Each third round kills at once; the others wait (i * 37) % 900 microseconds, 37 for
        // round 1 and 25 for round 25, to move the kill across the script's natural end.
        if (i % 3 != 0) {
            std::this_thread::sleep_for(std::chrono::microseconds((i * 37) % 900));
        }
        // True even when the script has already ended, because its posted end has not been run
        // yet.
        const bool killed = process.Kill();
        ASSERT_TRUE(killed);
        ASSERT_TRUE(queue.RunNext());
        ASSERT_EQ(ends, 1);
        ASSERT_TRUE(code == 0 || code == CquorinScriptProcess::kKilledExitCode) << code;
        killedEnds += code == CquorinScriptProcess::kKilledExitCode ? 1 : 0;
        ASSERT_FALSE(process.IsRunning());
        ASSERT_FALSE(process.Kill());
    }
    // No child is left behind, reaped or not.
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
    // If no round had ended by the kill, the loop would have tried only one side of the race.
    EXPECT_GT(killedEnds, 0);
}

TEST(ScriptRunner, RunsAPythonScriptWithTheSwitches) {
    testsupport::TempDir dir;
    // The script writes the arguments it was given, except the last, into the file that the last
    // one names. Its exit code of 3 has to come through the runner unchanged.
    dir.Write("echo.py",
              "import sys\n"
              "open(sys.argv[-1], 'w').write('|'.join(sys.argv[1:-1]))\n"
              "sys.exit(3)\n");
    DfileScriptRun run;
    run.scriptPath = dir.File("echo.py");
    run.docType = "Opened";
    run.outputKind = "out";
    run.arguments = {dir.File("seen.txt")};
    PostQueue queue;
    CquorinScriptProcess process(queue.Poster());
    int exitCode = -1;
    ASSERT_EQ(process.Start(BuildScriptProcess(run, TOLVANE_STAGE_DIR "/bin/tolvane-script", 1),
                            [&](int code) { exitCode = code; }),
              0);
    ASSERT_TRUE(queue.RunNext());
    EXPECT_EQ(exitCode, 3);
    EXPECT_EQ(dir.Read("seen.txt"), "/ST:1|/PID:StdTolvane.App.18|/TK:JE|/DT:Opened|/OF:out");
}

TEST(ScriptRunner, RefusesAFileOfNoKnownKind) {
    testsupport::TempDir dir;
    dir.Write("notes.txt", "text");
    // Starting the runner succeeds, hence the 0 from RunChildProcess; the refusal is the runner's
    // own exit code. Beginning with 0 keeps a value that was never written from passing as 2.
    int exitCode = 0;
    ASSERT_EQ(
        plat::RunChildProcess(
            Program({TOLVANE_STAGE_DIR "/bin/tolvane-script", dir.File("notes.txt")}), &exitCode),
        0);
    EXPECT_EQ(exitCode, 2);
}

}  // namespace
