// Another program's lock on a database file, as a test holds it: a
// connection of its own takes the lock (a reader's transaction keeps changes
// out; a writer's keeps readers out too where the file keeps a rollback
// journal) and lets it go again. AnsweredAtOnce runs a call that is to give
// up on such a lock well before the long wait of work off the window's
// thread; AnsweredWhileHeld tells the two waits apart by the call's answer.
#pragma once

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace testsupport {

class SqliteLockHolder {
  public:
    static constexpr const char* kReader = "BEGIN; SELECT count(*) FROM sqlite_master;";

    SqliteLockHolder() = default;
    ~SqliteLockHolder() { LetGo(); }
    SqliteLockHolder(const SqliteLockHolder&) = delete;
    SqliteLockHolder& operator=(const SqliteLockHolder&) = delete;

    // Opens file and runs lock (SQL that takes the lock); false when either
    // failed.
    [[nodiscard]] bool Hold(const std::string& file, const char* lock) {
        LetGo();
        return sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
               sqlite3_exec(db_, lock, nullptr, nullptr, nullptr) == SQLITE_OK;
    }

    void LetGo() {
        if (db_ != nullptr) {
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(std::exchange(db_, nullptr));
        }
    }

  private:
    sqlite3* db_ = nullptr;
};

inline int AnsweredAtOnce(const std::function<int()>& call) {
    const auto start = std::chrono::steady_clock::now();
    const int rc = call();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    return rc;
}

// Runs call while another program keeps its lock, which letGo lets go of
// after 2 s unless the call has answered by then: a call that gives up after
// the window's brief wait answers as while the lock is held, one that waits
// as long as work off the window's thread answers as once it is let go.
inline int AnsweredWhileHeld(const std::function<void()>& letGo, const std::function<int()>& call) {
    std::mutex mutex;
    std::condition_variable answeredChanged;
    bool answered = false;
    std::thread other([&] {
        std::unique_lock<std::mutex> lock(mutex);
        if (!answeredChanged.wait_for(lock, std::chrono::seconds(2), [&] { return answered; })) {
            letGo();
        }
    });
    const int rc = call();
    {
        std::lock_guard<std::mutex> lock(mutex);
        answered = true;
    }
    answeredChanged.notify_one();
    other.join();
    return rc;
}

}  // namespace testsupport
