#include "components/pellum400/store/tmCompaction.h"

#include <cstdio>

#include "components/pellum400/store/tmStatement.h"
#include "platform/databaseFile.h"

namespace pellum {

namespace {

// Virtual machine steps between two looks at the stop flag.
constexpr int kStepsBetweenLooks = 1000;
// The meta key of the owed rewriting.
constexpr const char* kOwedKey = "unordered";

}  // namespace

void CtmCompaction::Start(sqlite3* db, const std::atomic<bool>* alsoStop) {
    Stop();
    stop_.store(false);
    alsoStop_ = alsoStop;
    hooked_ = false;
    done_ = false;
    const std::string path = sqlite3_db_filename(db, "main");
    // Made here, while db is not in use by another thread.
    sqlite3* beside = nullptr;
    if (const int rc =
            plat::OpenDatabaseBeside(db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, &beside);
        rc != SQLITE_OK) {
        TellUnordered(path, sqlite3_errstr(rc));
        return;
    }
    thread_ = std::thread([this, beside, path] { Run(beside, path); });
}

bool CtmCompaction::Stop() {
    stop_.store(true);
    return Wait();
}

bool CtmCompaction::Wait() {
    if (thread_.joinable()) {
        thread_.join();
    }
    return done_;
}

int CtmCompaction::Progress(void* self) {
    auto* compaction = static_cast<CtmCompaction*>(self);
    if (!compaction->hooked_ && compaction->runningHook_) {
        compaction->hooked_ = true;
        compaction->runningHook_();
    }
    return compaction->Stopped() ? 1 : 0;
}

bool CtmCompaction::Stopped() const {
    return stop_.load() || (alsoStop_ != nullptr && alsoStop_->load());
}

void CtmCompaction::TellUnordered(const std::string& path, const char* why) {
    std::fprintf(stderr, "pellum400: %s was left unordered: %s\n", path.c_str(), why);
}

bool CtmCompaction::NoteOwed(sqlite3* db) {
    CtmStatement note(db, "INSERT OR REPLACE INTO meta(key, value) VALUES(?, '1')");
    return note.Bind(1, std::string_view(kOwedKey)).Step() == SQLITE_DONE;
}

bool CtmCompaction::Owed(sqlite3* db) {
    CtmStatement owed(db, "SELECT 1 FROM meta WHERE key = ?");
    return owed.Bind(1, std::string_view(kOwedKey)).Step() == SQLITE_ROW;
}

void CtmCompaction::Run(sqlite3* db, const std::string& path) {
    sqlite3_busy_timeout(db, 5000);
    sqlite3_progress_handler(db, kStepsBetweenLooks, &CtmCompaction::Progress, this);
    int rc = sqlite3_exec(db, "VACUUM", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        // Cleared after the rewriting, not before: an end between the two
        // only makes the next open rewrite the file again.
        CtmStatement clear(db, "DELETE FROM meta WHERE key = ?");
        rc = clear.Bind(1, std::string_view(kOwedKey)).Step() == SQLITE_DONE ? SQLITE_OK
                                                                             : sqlite3_errcode(db);
    }
    if (rc == SQLITE_OK) {
        // The write-ahead log that took the rewritten file is emptied at
        // once: it is as large as the file. A connection reading keeps it
        // until the log's next checkpoint.
        const int checkpoint =
            sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
        rc = checkpoint == SQLITE_BUSY ? SQLITE_OK : checkpoint;
    }
    done_ = rc == SQLITE_OK;
    if (!done_ && !Stopped()) {
        TellUnordered(path, sqlite3_errmsg(db));
    }
    sqlite3_close_v2(db);
}

}  // namespace pellum
