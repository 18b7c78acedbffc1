/*
 * Fills a scratch keyword table on a second thread while the caller goes on with other work. Rows
 * gather in a batch that only the caller touches, pass through a bounded queue under the mutex,
 * and are inserted by the thread in one transaction. Finish() closes the queue and waits for the
 * commit, so the file at Path() is complete only after it returns kTmOk. One condition variable
 * serves both sides, which is why every change is told with notify_all.
 */
#include "components/pellum400/store/tmKeywordBuild.h"

#include <unistd.h>

#include <cstdio>

#include "components/pellum400/store/tmStatement.h"
#include "components/pellum400/store/tmStore.h"

namespace pellum {

namespace {

// Rows per hand-over, and hand-overs waiting at most: the thread keeps
// busy while an import that runs ahead holds little memory.
constexpr size_t kKeywordBatchRows = 512;
// At most 16 batches of 512 wait, 8192 rows, besides the one being filled and the one being
// indexed.
constexpr size_t kKeywordBatchesAhead = 16;

}  // namespace

CtmKeywordBuild::CtmKeywordBuild(const std::string& memoryPath)
    : path_(memoryPath + "-keywords" + std::to_string(getpid())) {
    std::remove(path_.c_str());
    // A scratch file: nothing in it outlives the import, so it takes no
    // journal and no syncs.
    if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
            SQLITE_OK ||
        TmExec(db_, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; PRAGMA cache_size=-65536;") !=
            SQLITE_OK ||
        TmExec(db_, TmKeywordTableSchema().c_str()) != SQLITE_OK ||
        TmExec(db_, "BEGIN") != SQLITE_OK) {
        // A null db_ is what makes Valid() false. No thread is started then, so rows must not be
        // added: nothing would take them.
        sqlite3_close_v2(db_);
        db_ = nullptr;
        std::remove(path_.c_str());
        return;
    }
    thread_ = std::thread([this] { Index(); });
}

CtmKeywordBuild::~CtmKeywordBuild() {
    if (thread_.joinable()) {
        {
            // Set under the mutex so that the thread cannot miss it between testing its condition
            // and going to sleep.
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }
    if (db_ != nullptr) {
        sqlite3_close_v2(db_);
        std::remove(path_.c_str());
    }
}

void CtmKeywordBuild::Add(int64_t id, std::string source, std::string target) {
    batch_.push_back({id, std::move(source), std::move(target)});
    if (batch_.size() == kKeywordBatchRows) {
        Hand(false);
    }
}

void CtmKeywordBuild::Hand(bool last) {
    std::unique_lock<std::mutex> lock(mutex_);
    // done_ ends the wait too: a thread that gave up after a failed insert takes no more batches,
    // and the rows are then dropped.
    changed_.wait(lock, [this] { return done_ || ready_.size() < kKeywordBatchesAhead; });
    if (!batch_.empty() && !done_) {
        ready_.push_back(std::move(batch_));
    }
    batch_.clear();
    finished_ = finished_ || last;
    changed_.notify_all();
}

int CtmKeywordBuild::Finish() {
    if (!Valid()) {
        return kTmErrDatabase;
    }
    Hand(true);
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return done_; });
    return failed_ ? kTmErrDatabase : kTmOk;
}

void CtmKeywordBuild::Index() {
    CtmStatement insert(db_, "INSERT INTO kw(rowid, source, target) VALUES(?, ?, ?)");
    bool failed = !insert.Valid();
    for (;;) {
        std::vector<Row> rows;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            changed_.wait(lock, [this] { return stopping_ || finished_ || !ready_.empty(); });
            // finished_ alone does not end the loop; the batches still queued are indexed first.
            if (stopping_ || failed || ready_.empty()) {
                break;
            }
            rows = std::move(ready_.front());
            ready_.pop_front();
        }
        changed_.notify_all();
        for (const Row& row : rows) {
            failed = failed || insert.Reset()
                                       .Bind(1, row.id)
                                       .Bind(2, std::string_view(row.source))
                                       .Bind(3, std::string_view(row.target))
                                       .Step() != SQLITE_DONE;
        }
    }
    insert = {};
    bool stopped;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopped = stopping_;
    }
    // Skipped after a failure or a stop, as the scratch file is then of no use.
    failed = failed || (!stopped && TmExec(db_, "COMMIT") != SQLITE_OK);
    std::lock_guard<std::mutex> lock(mutex_);
    failed_ = failed;
    done_ = true;
    changed_.notify_all();
}

}  // namespace pellum
