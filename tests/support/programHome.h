// A fresh home for the program built into the stage folder: data, config,
// state, runtime (0700) and temporary folders of the test's own, the
// program started there with an environment that names them, its trace read
// back, and the word-processor channel's block it leaves removed.
#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/sharedChannelMemory.h"
#include "support/tempDir.h"

extern char** environ;

namespace testsupport {

inline std::string ProgramPath() {
    return std::string(TOLVANE_STAGE_DIR) + "/bin/tolvane";
}

class ProgramHome {
  public:
    ProgramHome() {
        for (const char* sub : {"data", "config", "state", "tmp", "work"}) {
            std::filesystem::create_directories(dir_.Path() / sub);
        }
        std::filesystem::create_directories(dir_.Path() / "run");
        chmod(dir_.File("run").c_str(), 0700);
        env_ = {"XDG_DATA_HOME=" + dir_.File("data"),   "XDG_CONFIG_HOME=" + dir_.File("config"),
                "XDG_STATE_HOME=" + dir_.File("state"), "XDG_CACHE_HOME=" + dir_.File("cache"),
                "XDG_RUNTIME_DIR=" + dir_.File("run"),  "TMPDIR=" + dir_.File("tmp")};
        for (char** e = environ; *e != nullptr; ++e) {
            std::string entry = *e;
            if (entry.rfind("XDG_", 0) != 0 && entry.rfind("TMPDIR=", 0) != 0) {
                env_.push_back(entry);
            }
        }
    }

    // A program a failed step left running is ended: a hung one would hold the
    // test's output open until the test's time-out.
    ~ProgramHome() {
        for (pid_t pid : started_) {
            if (waitpid(pid, nullptr, WNOHANG) == 0) {
                kill(pid, SIGKILL);
                waitpid(pid, nullptr, 0);
            }
        }
    }
    ProgramHome(const ProgramHome&) = delete;
    ProgramHome& operator=(const ProgramHome&) = delete;

    const TempDir& Dir() const { return dir_; }
    const std::vector<std::string>& Environment() const { return env_; }
    // Removes the word-processor channel's block the program made for this
    // home's runtime folder (blocks outlive programs by design).
    void RemoveChannelBlock() const {
        const char* saved = std::getenv("XDG_RUNTIME_DIR");
        const std::string previous = saved != nullptr ? saved : "";
        setenv("XDG_RUNTIME_DIR", dir_.File("run").c_str(), 1);
        const std::string name =
            plat::SharedChannelMemory::ObjectName("STD-TolvaneV18.TolvaneComm.FileMap");
        if (saved != nullptr) {
            setenv("XDG_RUNTIME_DIR", previous.c_str(), 1);
        } else {
            unsetenv("XDG_RUNTIME_DIR");
        }
        shm_unlink(name.c_str());
    }
    // Every run's trace: the running instance's, earlier runs' and the
    // second starts' (trace.log.second).
    std::string Trace() const {
        std::string all;
        std::filesystem::path folder = dir_.Path() / "state/tolvane";
        if (!std::filesystem::is_directory(folder)) {
            return all;
        }
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.path().filename().string().rfind("trace.log", 0) == 0) {
                all += dir_.Read("state/tolvane/" + entry.path().filename().string());
            }
        }
        return all;
    }

    // Starts the program in folder cwd; its process id.
    pid_t Start(const std::vector<std::string>& args, const std::string& cwd) {
        const std::string program = ProgramPath();
        std::vector<std::string> all = {program};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& a : all) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (std::string& e : env_) {
            envp.push_back(e.data());
        }
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
        pid_t pid = -1;
        if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) {
            pid = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        if (pid > 0) {
            started_.push_back(pid);
        }
        return pid;
    }

    // Waits until the trace holds text (a fresh run's trace replaces the last).
    bool WaitForTrace(const std::string& text, int seconds) const {
        for (int i = 0; i < seconds * 10; ++i) {
            if (Trace().find(text) != std::string::npos) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }

  private:
    TempDir dir_;
    std::vector<std::string> env_;
    std::vector<pid_t> started_;
};

inline int WaitExit(pid_t pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) {
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace testsupport
