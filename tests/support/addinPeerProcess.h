// The add-in's side of the channel in a process of its own (the peer program
// of tests/support), driven line by line, and a fresh product key per test so
// that tests never share a channel block.
#pragma once

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <vector>

#include "platform/sharedChannelMemory.h"

extern char** environ;

namespace addintest {

// A product key of this test only; its block is removed when it goes.
class UniqueProductKey {
  public:
    UniqueProductKey() {
        static std::atomic<int> counter{0};
        key_ = "TEST-TolvaneV18-" + std::to_string(getpid()) + "-" + std::to_string(++counter);
    }
    ~UniqueProductKey() { shm_unlink(ObjectName().c_str()); }
    const std::string& Key() const { return key_; }
    std::string ObjectName() const {
        return plat::SharedChannelMemory::ObjectName(key_ + ".TolvaneComm.FileMap");
    }

  private:
    std::string key_;
};

class AddinPeer {
  public:
    // environment: the peer's whole environment; empty for this process's.
    explicit AddinPeer(std::vector<std::string> environment = {}) {
        int in[2];
        int out[2];
        if (pipe(in) != 0 || pipe(out) != 0) {
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, in[1]);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        char program[] = TOLVANE_ADDIN_PEER;
        char* argv[] = {program, nullptr};
        std::vector<char*> envp;
        for (std::string& entry : environment) {
            envp.push_back(entry.data());
        }
        envp.push_back(nullptr);
        char** env = environment.empty() ? environ : envp.data();
        if (posix_spawn(&pid_, program, &actions, nullptr, argv, env) != 0) {
            pid_ = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        close(in[0]);
        close(out[1]);
        toPeer_ = in[1];
        fromPeer_ = out[0];
    }
    ~AddinPeer() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        close(toPeer_);
        close(fromPeer_);
    }

    // Sends one command line and answers the peer's line; "" when the peer
    // said nothing within timeoutMs.
    std::string Ask(const std::string& line, int timeoutMs = 5000) {
        const std::string text = line + "\n";
        if (write(toPeer_, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
            return {};
        }
        return ReadLine(timeoutMs);
    }

    void Kill() {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

  private:
    std::string ReadLine(int timeoutMs) {
        while (true) {
            if (const std::size_t end = buffer_.find('\n'); end != std::string::npos) {
                std::string line = buffer_.substr(0, end);
                buffer_.erase(0, end + 1);
                return line;
            }
            pollfd ready{fromPeer_, POLLIN, 0};
            if (poll(&ready, 1, timeoutMs) <= 0) {
                return {};
            }
            char chunk[4096];
            const ssize_t n = read(fromPeer_, chunk, sizeof chunk);
            if (n <= 0) {
                return {};
            }
            buffer_.append(chunk, static_cast<std::size_t>(n));
        }
    }

    pid_t pid_ = -1;
    int toPeer_ = -1;
    int fromPeer_ = -1;
    std::string buffer_;
};

}  // namespace addintest
