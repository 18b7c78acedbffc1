#include "components/pellum400/store/tmStore.h"

#include "components/pellum400/store/tmText.h"
#include "components/pellum400/store/tmTokenIds.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <exception>
#include <future>
#include <memory>
#include <thread>

#include "platform/databaseFile.h"

namespace pellum {

namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY, value TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS pairs(id INTEGER PRIMARY KEY, source TEXT NOT NULL,"
    " target TEXT NOT NULL, norm TEXT NOT NULL, hash INTEGER NOT NULL,"
    " created INTEGER NOT NULL, changed INTEGER NOT NULL, origin TEXT NOT NULL);"
    "CREATE INDEX IF NOT EXISTS pairs_hash ON pairs(hash);";
// The codes of pairs an exchange file gave with codes (TmPairKeys::codes).
constexpr const char* kCodesSchema =
    "CREATE TABLE IF NOT EXISTS pair_codes(id INTEGER PRIMARY KEY, codes TEXT NOT NULL);";

constexpr const char* kTokenTable = "token_postings";
constexpr const char* kGramTable = "gram_postings";

// Pending postings are written out within an import's transaction once they
// hold this many ids, which bounds the memory an import takes (a byte or two
// each): an import of 100,000 pairs writes its lists once.
constexpr size_t kMaxPendingPostings = size_t{32} << 20;
// From this many pairs added in one transaction on, their postings are
// placed on a thread of their own (CtmPostingFeed).
constexpr size_t kFeedFromPairs = 256;
// Pairs whose keys a rebuild works out on one thread at a time.
constexpr size_t kRebuildBatchPairs = 512;
// A transaction that adds this many pairs, or leaves the token cache holding
// this many that were not saved, saves the cache before it commits: the
// first search after the next open then reads these pairs at once instead
// of row by row (a second or more for a million pairs).
constexpr size_t kSaveTokensFrom = 65536;
// A save of the token cache that finds this much freed space in the file
// (the form it replaces among it) writes its form there, scattered over
// the file, and a first search after an open then reads it page by page
// from everywhere (seconds for a million pairs with the file's pages not
// cached): the file is rewritten in order once it commits.
constexpr int64_t kCompactFromBytes = int64_t{16} << 20;
// Virtual machine steps between two looks of a renewal at its stop.
constexpr int kStepsBetweenStopLooks = 1000;

// What the posting tables hold changed with this number (meta "postings");
// tables of another number are made anew.
constexpr const char* kPostingsVersion = "4";

// A connection made for another thread, closed when that thread never takes
// it.
using OwnedConnection = std::unique_ptr<sqlite3, int (*)(sqlite3*)>;

// A file URI of the path that tells SQLite the file cannot change while it
// is open, so that it reads it without the write-ahead log's shared-memory
// file (which a read-only folder or a full disk cannot take).
std::string ImmutableUri(const std::string& path) {
    std::string uri = "file:";
    for (char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            uri += escaped;
        } else {
            uri.push_back(c);
        }
    }
    return uri + "?immutable=1";
}

// A file that is not a database, or a database without the memory's tables,
// is not a memory; anything else that stops the reading is a failure to open.
// A connection of one thread needs no locks of SQLite's; any other may be
// shared by the threads of a pane's searches.
int ThreadingOf(const TmOpenOptions& options) {
    return options.oneThread ? SQLITE_OPEN_NOMUTEX : SQLITE_OPEN_FULLMUTEX;
}

int MetaError(sqlite3* db) {
    int code = sqlite3_errcode(db);
    return code == SQLITE_NOTADB || code == SQLITE_ERROR || code == SQLITE_CORRUPT ? kTmErrNotMemory
                                                                                   : kTmErrOpen;
}

bool HasTable(sqlite3* db, const char* name) {
    CtmStatement find(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?");
    return find.Bind(1, std::string_view(name)).Step() == SQLITE_ROW;
}

// The posting tables made anew, without the full-text token and keyword
// indexes they replace.
std::string PostingSchema() {
    return std::string(
               "DROP TABLE IF EXISTS tok_terms; DROP TABLE IF EXISTS tok; DROP TABLE IF EXISTS kw;"
               "DROP TABLE IF EXISTS pair_tokens; DROP TABLE IF EXISTS saved_tokens;"
               "DROP TABLE IF EXISTS saved_removed; DROP TABLE IF EXISTS ") +
           kTokenTable + "; DROP TABLE IF EXISTS " + kGramTable + ";" +
           CtmTokenCache::SavedSchema() + CtmPostings::Schema(kTokenTable) +
           CtmPostings::Schema(kGramTable) +
           "CREATE TABLE pair_tokens(id INTEGER PRIMARY KEY, tokens BLOB NOT NULL);" +
           "INSERT OR REPLACE INTO meta(key, value) VALUES('postings', '" + kPostingsVersion +
           "');";
}

}  // namespace

TmPairKeys TmPairKeysOf(std::string_view source, std::string_view target) {
    TmPairKeys keys{
        std::string(source), std::string(target), TmNormalize(source), 0, {}, {}, {}, {}};
    if (keys.norm.empty() || target.empty()) {
        keys.norm.clear();
        return keys;
    }
    keys.hash = TmHash(keys.norm);
    std::vector<TmToken> tokens = TmTokenize(source);
    keys.tokenIds = TmTokenIds(tokens);
    keys.terms = TmOccurrenceTerms(tokens);
    keys.terms.push_back(TmLengthTerm(tokens.size()));
    keys.grams = TmShortGrams(source, target);
    return keys;
}

std::string TmLengthTerm(size_t tokens) {
    return "\x01" + std::to_string(tokens);
}

TmPair TmPairFromRow(const CtmStatement& statement, int first) {
    return {statement.Int(first),     statement.Text(first + 1), statement.Text(first + 2),
            statement.Int(first + 3), statement.Int(first + 4),  statement.Text(first + 5)};
}

int TmRunRepairing(CtmStore& store, const std::function<int()>& run) {
    int rc = run();
    if (rc == kTmErrDamaged && store.RebuildPostings() == kTmOk) {
        rc = run();
    }
    return rc;
}

CtmStore::~CtmStore() {
    Close();
}

void CtmStore::SetBusyWait(int ms) {
    busyMs_ = ms;
    gaveUp_ = false;
}

int CtmStore::WaitWhileBusy(void* store, int count) {
    auto* self = static_cast<CtmStore*>(store);
    const auto now = std::chrono::steady_clock::now();
    if (count == 0) {
        self->busySince_ = now;
    }
    const auto left = std::chrono::milliseconds(self->busyMs_.load()) - (now - self->busySince_);
    if (left <= std::chrono::steady_clock::duration::zero()) {
        self->gaveUp_ = true;
        return 0;
    }
    std::this_thread::sleep_for(
        std::min<std::chrono::steady_clock::duration>(left, std::chrono::milliseconds(10)));
    return 1;
}

int CtmStore::OpenFile(const std::string& path, int flags, int busyMs) {
    Close();
    bool immutable = (flags & SQLITE_OPEN_URI) != 0;
    // A memory on a share is used in place: a link a member put in its
    // place, or on the way to it, is refused, never followed.
    const int rc = plat::OpenDatabaseFile(path, flags, &db_, immutable ? ImmutableUri : nullptr);
    return TakeConnection(path, flags, rc, busyMs);
}

int CtmStore::TakeConnection(const std::string& path, int flags, int opened, int busyMs) {
    if (opened != SQLITE_OK) {
        Close();
        return opened == SQLITE_CANTOPEN_SYMLINK ? kTmErrLink : kTmErrOpen;
    }
    busyMs_ = busyMs;
    gaveUp_ = false;
    sqlite3_busy_handler(db_, &CtmStore::WaitWhileBusy, this);
    // Pages are read through the connection's page cache, kept larger than
    // usual, and never through a map of the file: searches read scattered
    // pages, most of them once in a process's life, and the first read of a
    // mapped page costs a page fault, dearer than copying the page (the ten
    // pairs a similar search reads from a million took 0.6 to 1.1 ms mapped,
    // 0.16 ms copied); a mapped page also stays resident while the map lasts.
    TmExec(db_, "PRAGMA mmap_size=0; PRAGMA cache_size=-32768;");
    path_ = path;
    passOverTold_ = false;
    // Whether the memory may be written is the open's own answer (SQLite
    // opens a file it may not write read-only), never a second look by the
    // path, where a member may have put another file meanwhile.
    readOnly_ = (flags & SQLITE_OPEN_READONLY) != 0 || sqlite3_db_readonly(db_, "main") == 1;
    return kTmOk;
}

int CtmStore::Create(const std::string& path, std::string_view name, int sourceLanguage,
                     const TmOpenOptions& options) {
    const int rc = OpenFile(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | ThreadingOf(options),
                            options.busyMs);
    if (rc != kTmOk) {
        return rc;
    }
    return readOnly_ ? Open(path, true, options)
                     : WriteNewMemory(path, name, sourceLanguage, options);
}

int CtmStore::CreateIn(plat::HeldFolder folder, const std::string& file, int made,
                       const std::string& path, std::string_view name, int sourceLanguage,
                       const TmOpenOptions& options) {
    Close();
    const int flags = SQLITE_OPEN_READWRITE | ThreadingOf(options);
    const int opened = plat::OpenDatabaseFileIn(std::move(folder), file, flags, &db_);
    if (const int rc = TakeConnection(path, flags, opened, options.busyMs); rc != kTmOk) {
        return rc;
    }
    // Judged before anything is written: a file put at the name meanwhile,
    // a memory or any other database, is someone's and stays as it was.
    if (!plat::DatabaseOpensFileAt(db_, made)) {
        Close();
        return kTmErrTaken;
    }
    return WriteNewMemory(path, name, sourceLanguage, options);
}

int CtmStore::WriteNewMemory(const std::string& path, std::string_view name, int sourceLanguage,
                             const TmOpenOptions& options) {
    if (TmExec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;") != SQLITE_OK ||
        TmExec(db_, kSchema) != SQLITE_OK || TmExec(db_, kCodesSchema) != SQLITE_OK) {
        Close();
        return kTmErrNotMemory;
    }
    CtmStatement meta(db_, "INSERT OR IGNORE INTO meta(key, value) VALUES(?, ?)");
    meta.Bind(1, std::string_view("name")).Bind(2, name);
    int nameRc = meta.Step();
    meta.Reset().Bind(1, std::string_view("source_lang")).Bind(2, std::to_string(sourceLanguage));
    if (nameRc != SQLITE_DONE || meta.Step() != SQLITE_DONE) {
        Close();
        return kTmErrDatabase;
    }
    const int rc = ReadMeta();
    return rc == kTmOk && !postingsCurrent_ ? RebuildAtOpen(path, options) : rc;
}

int CtmStore::Open(const std::string& path, bool readOnly, const TmOpenOptions& options) {
    int rc = OpenFile(
        path, (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | ThreadingOf(options),
        options.busyMs);
    rc = rc == kTmOk ? ReadOpened(path, readOnly, options) : rc;
    // A rewriting in order that a close or the program's end cut short is
    // done now, beside the searches, where the file may be written.
    if (rc == kTmOk && !readOnly_ && CtmCompaction::Owed(db_)) {
        Compact();
    }
    return rc;
}

int CtmStore::OpenBeside(sqlite3* connection, const std::string& path) {
    Close();
    db_ = connection;
    const int rc = TakeConnection(path, SQLITE_OPEN_READWRITE,
                                  connection != nullptr ? SQLITE_OK : SQLITE_CANTOPEN, kTmBusyMs);
    return rc == kTmOk ? ReadOpened(path, false, {}) : rc;
}

int CtmStore::ReadOpened(const std::string& path, bool readOnly, const TmOpenOptions& options) {
    if (!readOnly_ &&
        TmExec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;") != SQLITE_OK) {
        const int rc = MetaError(db_);
        Close();
        return rc;
    }
    int rc = ReadMeta();
    // Where the write-ahead log's files cannot be made, the file is read as
    // it stands: a memory closed cleanly has its log written back. Not where
    // another program's lock kept the reading out: it may be writing the
    // file, and the answer is that it is in use.
    if (rc == kTmErrOpen && readOnly && !GaveUpWaiting() &&
        OpenFile(path, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, options.busyMs) == kTmOk) {
        rc = ReadMeta();
    }
    return rc == kTmOk && !readOnly_ && !postingsCurrent_ ? RebuildAtOpen(path, options) : rc;
}

int CtmStore::RebuildAtOpen(std::string path, const TmOpenOptions& options) {
    if (options.deferLargeRebuild && Count() >= kTmRebuildLaterFrom) {
        int rc = Open(path, true, {false, {}, false, options.busyMs});
        needsRebuild_ = rc == kTmOk;
        return rc;
    }
    return AddPostingTables(options.rebuild);
}

int CtmStore::RebuildPostings() {
    if (db_ == nullptr) {
        return kTmErrOpen;
    }
    return readOnly_ ? kTmErrReadOnly : AddPostingTables();
}

int CtmStore::AddPostingTables(const TmProgressControl& control) {
    tokenCache_.Clear();
    const int64_t total = Count();
    if (Begin() != kTmOk || TmExec(db_, PostingSchema().c_str()) != SQLITE_OK) {
        Rollback();
        Close();
        return kTmErrDatabase;
    }
    postingsCurrent_ = true;
    Prepare();
    int rc = IndexAllPairs(total, control);
    // A stop asked for while the last pairs were indexed still counts.
    if (rc == kTmOk && control.stop != nullptr && control.stop->load()) {
        rc = kTmStopped;
    }
    if (rc != kTmOk || Commit() != kTmOk) {
        Rollback();
        Close();
        return rc == kTmStopped ? rc : kTmErrDatabase;
    }
    return kTmOk;
}

int CtmStore::IndexAllPairs(int64_t total, const TmProgressControl& control) {
    using Keyed = std::vector<std::pair<int64_t, TmPairKeys>>;
    CtmStatement all(db_, "SELECT id, source, target FROM pairs ORDER BY id");
    // The pairs are read here a batch at a time; their keys are worked out
    // on other threads, a few batches ahead, and indexed here in order.
    std::deque<std::future<Keyed>> ahead;
    const size_t window = std::max(2u, std::thread::hardware_concurrency());
    int stepped = SQLITE_ROW;
    int64_t done = 0;
    for (;;) {
        while (stepped == SQLITE_ROW && ahead.size() < window) {
            std::vector<TmPair> rows;
            while (rows.size() < kRebuildBatchPairs && (stepped = all.Step()) == SQLITE_ROW) {
                rows.push_back({all.Int(0), all.Text(1), all.Text(2), 0, 0, {}});
            }
            ahead.push_back(std::async(std::launch::async, [rows = std::move(rows)] {
                Keyed keyed;
                keyed.reserve(rows.size());
                for (const TmPair& row : rows) {
                    keyed.emplace_back(row.id, TmPairKeysOf(row.source, row.target));
                }
                return keyed;
            }));
        }
        if (ahead.empty()) {
            break;
        }
        Keyed keyed = ahead.front().get();
        ahead.pop_front();
        for (auto& [id, keys] : keyed) {
            if (!IndexPair(id, std::move(keys)) ||
                (PendingPostings() > kMaxPendingPostings && FlushPostings() != kTmOk)) {
                return kTmErrDatabase;
            }
        }
        done += static_cast<int64_t>(keyed.size());
        if (control.progress && total > 0) {
            control.progress(static_cast<int>(std::min<int64_t>(done * 100 / total, 100)));
        }
        if (control.stop != nullptr && control.stop->load()) {
            return kTmStopped;
        }
    }
    return stepped == SQLITE_DONE ? kTmOk : kTmErrDatabase;
}

int CtmStore::ReadMeta() {
    CtmStatement meta(db_, "SELECT key, value FROM meta");
    if (!meta.Valid()) {
        int rc = MetaError(db_);
        Close();
        return rc;
    }
    int rc;
    postingsCurrent_ = false;
    while ((rc = meta.Step()) == SQLITE_ROW) {
        std::string key = meta.Text(0);
        postingsCurrent_ =
            postingsCurrent_ || (key == "postings" && meta.Text(1) == kPostingsVersion);
        if (key == "name") {
            name_ = meta.Text(1);
        } else if (key == "source_lang") {
            sourceLanguage_ = meta.Text(1) == "1" ? kTmLangJapanese : kTmLangEnglish;
        }
    }
    if (rc != SQLITE_DONE) {
        rc = MetaError(db_);
        Close();
        return rc;
    }
    postingsCurrent_ = postingsCurrent_ && HasTable(db_, kTokenTable) &&
                       HasTable(db_, kGramTable) && HasTable(db_, "pair_tokens");
    // Memories written before pairs kept codes get their table.
    if (!readOnly_ && TmExec(db_, kCodesSchema) != SQLITE_OK) {
        Close();
        return kTmErrDatabase;
    }
    // Memories written before the token cache was saved get its tables.
    if (postingsCurrent_ && !readOnly_ &&
        TmExec(db_, CtmTokenCache::SavedSchema().c_str()) != SQLITE_OK) {
        Close();
        return kTmErrDatabase;
    }
    Prepare();
    if (!select_.Valid()) {
        Close();
        return kTmErrNotMemory;
    }
    return kTmOk;
}

void CtmStore::Prepare() {
    findSame_ =
        CtmStatement(db_, "SELECT id FROM pairs WHERE hash = ? AND norm = ? AND target = ?");
    insert_ = CtmStatement(db_,
                           "INSERT INTO pairs(source, target, norm, hash, created, changed, origin)"
                           " VALUES(?, ?, ?, ?, ?, ?, ?)");
    select_ =
        CtmStatement(db_, std::string("SELECT ") + kTmPairColumns + " FROM pairs WHERE id = ?");
    hasCodes_ = HasTable(db_, "pair_codes");
    insertCodes_ = hasCodes_ && !readOnly_
                       ? CtmStatement(db_, "INSERT INTO pair_codes(id, codes) VALUES(?, ?)")
                       : CtmStatement();
    // Lists of another kind would give wrong answers: without them the
    // searches that need them say so.
    insertTokenIds_ = postingsCurrent_ ? CtmStatement(db_,
                                                      "INSERT INTO pair_tokens(id, tokens) "
                                                      "VALUES(?, ?)")
                                       : CtmStatement();
    tokens_ = postingsCurrent_ ? CtmPostings(db_, kTokenTable) : CtmPostings();
    grams_ = postingsCurrent_ ? CtmPostings(db_, kGramTable, TmGramTerm) : CtmPostings();
}

void CtmStore::Close() {
    // A rewriting or a renewal still running is given up: the file is whole
    // either way, and closing the program need not wait for it.
    StopCompaction();
    unordered_ = false;
    renewed_ = kTmOk;
    findSame_ = {};
    insert_ = {};
    select_ = {};
    insertCodes_ = {};
    hasCodes_ = false;
    insertTokenIds_ = {};
    feed_.reset();
    tokens_ = {};
    grams_ = {};
    tokenCache_.Clear();
    scoringThreads_.reset();
    if (db_ != nullptr) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
    path_.clear();
    name_.clear();
    needsRebuild_ = false;
}

CtmWorkers& CtmStore::ScoringThreads() {
    if (!scoringThreads_) {
        scoringThreads_ = std::make_unique<CtmWorkers>();
    }
    return *scoringThreads_;
}

int CtmStore::SetName(std::string_view name) {
    if (db_ == nullptr) {
        return kTmErrOpen;
    }
    if (readOnly_) {
        return kTmErrReadOnly;
    }
    StopCompaction();
    CtmStatement update(db_, "INSERT OR REPLACE INTO meta(key, value) VALUES('name', ?)");
    if (update.Bind(1, name).Step() != SQLITE_DONE) {
        return kTmErrDatabase;
    }
    name_ = std::string(name);
    return kTmOk;
}

int CtmStore::SetComment(std::string_view comment) {
    if (db_ == nullptr) {
        return kTmErrOpen;
    }
    if (readOnly_) {
        return kTmErrReadOnly;
    }
    StopCompaction();
    CtmStatement update(db_, "INSERT OR REPLACE INTO meta(key, value) VALUES('comment', ?)");
    return update.Bind(1, comment).Step() == SQLITE_DONE ? kTmOk : kTmErrDatabase;
}

int CtmStore::AddPair(std::string_view source, std::string_view target, std::string_view origin,
                      int64_t time, int64_t* id) {
    return AddPair(TmPairKeysOf(source, target), origin, time, id);
}

int CtmStore::AddPair(TmPairKeys pair, std::string_view origin, int64_t time, int64_t* id) {
    if (db_ == nullptr) {
        return kTmErrOpen;
    }
    if (readOnly_) {
        return kTmErrReadOnly;
    }
    if (pair.norm.empty()) {
        return kTmErrArgument;
    }
    findSame_.Reset().Bind(1, pair.hash).Bind(2, pair.norm).Bind(3, pair.target);
    int found = findSame_.Step();
    if (found == SQLITE_ROW) {
        if (id != nullptr) {
            *id = findSame_.Int(0);
        }
        findSame_.Reset();
        return kTmAlreadyRegistered;
    }
    findSame_.Reset();
    if (found != SQLITE_DONE) {
        return kTmErrDatabase;
    }
    // The pair and its index rows go in together or not at all.
    bool own = sqlite3_get_autocommit(db_) != 0;
    if (own && Begin() != kTmOk) {
        return kTmErrDatabase;
    }
    insert_.Reset()
        .Bind(1, pair.source)
        .Bind(2, pair.target)
        .Bind(3, pair.norm)
        .Bind(4, pair.hash)
        .Bind(5, time)
        .Bind(6, time)
        .Bind(7, origin);
    bool ok = insert_.Step() == SQLITE_DONE;
    int64_t rowid = sqlite3_last_insert_rowid(db_);
    insert_.Reset();
    if (ok && !pair.codes.empty()) {
        ok = insertCodes_.Valid() &&
             insertCodes_.Reset().Bind(1, rowid).Bind(2, pair.codes).Step() == SQLITE_DONE;
        insertCodes_.Reset();
    }
    if (ok) {
        ok = IndexPair(rowid, std::move(pair)) &&
             (own || PendingPostings() <= kMaxPendingPostings || FlushPostings() == kTmOk);
    }
    if (!ok) {
        if (own) {
            Rollback();
        }
        return kTmErrDatabase;
    }
    if (own) {
        if (int rc = Commit(); rc != kTmOk) {
            return rc;
        }
    }
    if (id != nullptr) {
        *id = rowid;
    }
    return kTmOk;
}

int CtmStore::DeletePair(int64_t id) {
    TmPair pair;
    int rc = GetPair(id, &pair);
    if (rc != kTmOk) {
        return rc;
    }
    if (readOnly_) {
        return kTmErrReadOnly;
    }
    bool own = sqlite3_get_autocommit(db_) != 0;
    if (own && Begin() != kTmOk) {
        return kTmErrDatabase;
    }
    CtmStatement remove(db_, "DELETE FROM pairs WHERE id = ?");
    CtmStatement removeTokenIds(db_, "DELETE FROM pair_tokens WHERE id = ?");
    CtmStatement removeCodes =
        hasCodes_ ? CtmStatement(db_, "DELETE FROM pair_codes WHERE id = ?") : CtmStatement();
    rc = FlushPostings();
    if (rc == kTmOk &&
        (remove.Bind(1, id).Step() != SQLITE_DONE ||
         (removeCodes.Valid() && removeCodes.Bind(1, id).Step() != SQLITE_DONE) ||
         (removeTokenIds.Valid() && (removeTokenIds.Bind(1, id).Step() != SQLITE_DONE ||
                                     CtmTokenCache::NoteRemoved(db_, id) != kTmOk)))) {
        rc = kTmErrDatabase;
    }
    TmPairKeys keys = TmPairKeysOf(pair.source, pair.target);
    for (const std::string& term : keys.terms) {
        rc = rc == kTmOk ? tokens_.Remove(term, id) : rc;
    }
    for (uint64_t gram : keys.grams) {
        rc = rc == kTmOk ? grams_.Remove(TmGramTerm(gram), id) : rc;
    }
    if (rc != kTmOk) {
        if (own) {
            Rollback();
        }
        return rc;
    }
    tokenCache_.Remove(id);
    return own ? Commit() : kTmOk;
}

int CtmStore::GetPair(int64_t id, TmPair* pair) {
    if (db_ == nullptr) {
        return kTmErrOpen;
    }
    select_.Reset().Bind(1, id);
    int rc = select_.Step();
    if (rc == SQLITE_ROW) {
        *pair = TmPairFromRow(select_, 0);
    }
    select_.Reset();
    return rc == SQLITE_ROW ? kTmOk : rc == SQLITE_DONE ? kTmErrNotFound : kTmErrDatabase;
}

int64_t CtmStore::Count() {
    if (db_ == nullptr) {
        return 0;
    }
    CtmStatement count(db_, "SELECT count(*) FROM pairs");
    return count.Step() == SQLITE_ROW ? count.Int(0) : 0;
}

bool CtmStore::IndexPair(int64_t id, TmPairKeys&& pair) {
    int rc = insertTokenIds_.Reset().Bind(1, id).BindBlob(2, TmPackTokenIds(pair.tokenIds)).Step();
    insertTokenIds_.Reset();
    tokenCache_.Add(id, pair.tokenIds);
    ++pairsAdded_;
    if (feed_ == nullptr && ++pairsIndexed_ >= kFeedFromPairs) {
        // Address space only: pages are taken as the postings come.
        tokens_.Reserve(kMaxPendingPostings);
        grams_.Reserve(kMaxPendingPostings);
        feed_ = std::make_unique<CtmPostingFeed>(grams_, tokens_);
    }
    if (feed_ != nullptr) {
        fed_ += pair.grams.size() + pair.terms.size();
        feed_->Add(id, std::move(pair.grams), std::move(pair.terms));
    } else {
        for (const std::string& term : pair.terms) {
            tokens_.Add(term, id);
        }
        for (uint64_t gram : pair.grams) {
            grams_.AddNumbered(gram, id);
        }
    }
    return rc == SQLITE_DONE;
}

size_t CtmStore::PendingPostings() const {
    // What the feed was given counts in full, placed or not.
    return feed_ != nullptr ? fed_ : tokens_.PendingCount() + grams_.PendingCount();
}

void CtmStore::EndFeed() {
    feed_.reset();
    fed_ = 0;
    pairsIndexed_ = 0;
}

int CtmStore::FlushPostings() {
    if (feed_ != nullptr) {
        feed_->Wait();
    }
    fed_ = 0;
    // Each write fills up the last rows of the terms: lists written in bulk
    // stay as few rows as lists added to pair by pair, which the keyword
    // search reads faster than a row for each write.
    int rc = kTmOk;
    for (CtmPostings* postings : {&tokens_, &grams_}) {
        int flushed = postings->Flush();
        rc = rc == kTmOk ? flushed : rc;
    }
    return rc;
}

int CtmStore::Begin() {
    StopCompaction();
    return TmExec(db_, "BEGIN IMMEDIATE") == SQLITE_OK ? kTmOk : kTmErrDatabase;
}

int CtmStore::Commit() {
    int flushed = FlushPostings();
    EndFeed();
    tokens_.Trim();
    grams_.Trim();
    const bool save = pairsAdded_ >= kSaveTokensFrom ||
                      (tokenCache_.Loaded() && tokenCache_.Unsaved() >= kSaveTokensFrom);
    pairsAdded_ = 0;
    if (flushed == kTmOk && save) {
        flushed = SaveTokens();
    }
    if (flushed != kTmOk) {
        Rollback();
        return flushed;
    }
    if (TmExec(db_, "COMMIT") != SQLITE_OK) {
        return kTmErrDatabase;
    }
    CompactIfScattered();
    return kTmOk;
}

int CtmStore::SaveTokens() {
    // A cache read only to be saved is not kept: it takes hundreds of MiB
    // for a large memory, and a search reads it back at once.
    const bool wasLoaded = tokenCache_.Loaded();
    int rc = tokenCache_.Refresh(db_);
    if (besideHook_ != nullptr && *besideHook_) {
        (*besideHook_)();
    }
    // What the file holds already is not written again.
    if (rc == kTmOk && (tokenCache_.Unsaved() > 0 || tokenCache_.Stale())) {
        bool measured = true;
        if (tokenCache_.PassedOver()) {
            // The form is not read (SQLite may not read it): the save
            // leaves its pages unused, taken back as the file is rewritten.
            scattered_ = true;
        } else {
            // The pages the new form may take: those free now and those of
            // the form it replaces.
            CtmStatement freed(db_,
                               "SELECT (SELECT freelist_count FROM pragma_freelist_count) * "
                               "(SELECT page_size FROM pragma_page_size) + "
                               "(SELECT coalesce(sum(length(bytes)), 0) FROM saved_tokens)");
            measured = freed.Step() == SQLITE_ROW;
            scattered_ = scattered_ || (measured && freed.Int(0) >= kCompactFromBytes);
        }
        rc = measured ? tokenCache_.Save(db_) : kTmErrDatabase;
        if (rc == kTmOk && scattered_ && !CtmCompaction::NoteOwed(db_)) {
            rc = kTmErrDatabase;
        }
    }
    if (!wasLoaded) {
        tokenCache_.Clear();
    }
    return rc;
}

int CtmStore::SaveTokenCache() {
    if (db_ == nullptr) {
        return kTmErrOpen;
    }
    if (readOnly_) {
        return kTmErrReadOnly;
    }
    if (!postingsCurrent_) {
        return kTmErrNotMemory;
    }
    if (Begin() != kTmOk) {
        return kTmErrDatabase;
    }
    const int rc = SaveTokens();
    if (rc != kTmOk) {
        Rollback();
        return rc;
    }
    if (TmExec(db_, "COMMIT") != SQLITE_OK) {
        return kTmErrDatabase;
    }
    CompactIfScattered();
    return kTmOk;
}

void CtmStore::RenewTokenCache() {
    if (IsOpen() && readOnly_ && tokenCache_.Loaded() && tokenCache_.PassedOver() &&
        !passOverTold_) {
        // Nothing here can save the form anew, and every open reads the
        // pairs one by one until a writable one does.
        passOverTold_ = true;
        std::fprintf(stderr,
                     "pellum400: the saved token cache of %s is damaged and was passed over (the "
                     "memory answers from its pairs, read one by one at each open): open the "
                     "memory once for writing to save it anew\n",
                     path_.c_str());
    }
    if (!IsOpen() || readOnly_ || !tokenCache_.Loaded() || !tokenCache_.Stale() ||
        renewing_.load() || renewed_ != kTmOk) {
        return;
    }
    if (renewal_.joinable()) {
        renewal_.join();
    }
    stopRenewal_.store(false);
    renewing_.store(true);
    // A form passed over (damaged, or naming a pair the memory lacks) is
    // passed over by the saving store too; one of the layout before is
    // taken as it is.
    const bool passOver = tokenCache_.PassedOver();
    // The save's connection is made here, while this store's is not in use
    // by another thread, and on this store's file: the one in the folder
    // held at its open, never another that bears its path now. One that
    // cannot be made is left null, which the save answers as a memory it
    // cannot open, told below.
    sqlite3* made = nullptr;
    plat::OpenDatabaseBeside(db_, SQLITE_OPEN_READWRITE | ThreadingOf({}), &made);
    const auto save = [this, passOver, path = path_](OwnedConnection connection) {
        int rc = kTmErrDatabase;
        // Nothing may leave the thread: the memory left after the search
        // may not hold a second cache of a large form, and the search has
        // its answer already.
        try {
            CtmStore beside;
            beside.stopBeside_ = &stopRenewal_;
            rc = beside.OpenBeside(connection.release(), path);
            if (rc == kTmOk) {
                if (passOver) {
                    beside.tokenCache_.PassOverSaved();
                }
                beside.besideHook_ = &renewalHook_;
                sqlite3_progress_handler(
                    beside.db_, kStepsBetweenStopLooks,
                    [](void* stop) {
                        return static_cast<std::atomic<bool>*>(stop)->load() ? 1 : 0;
                    },
                    &stopRenewal_);
                rc = beside.SaveTokenCache();
            }
            // The file is rewritten in order here, not by this store's
            // searches' connection.
            if (rc == kTmOk && !beside.WaitCompaction() && !stopRenewal_.load()) {
                rc = kTmErrDatabase;
            }
        } catch (const std::exception& error) {
            std::fprintf(stderr, "pellum400: saving the token cache of %s anew failed: %s\n",
                         path.c_str(), error.what());
            rc = kTmErrDatabase;
        }
        if (rc != kTmOk && !stopRenewal_.load()) {
            std::fprintf(stderr, "pellum400: the token cache of %s was not saved anew: %d\n",
                         path.c_str(), rc);
        }
        renewed_ = stopRenewal_.load() ? kTmOk : rc;
        renewing_.store(false);
    };
    renewal_ = std::thread(save, OwnedConnection(made, sqlite3_close_v2));
}

int CtmStore::WaitRenewal() {
    if (renewal_.joinable()) {
        renewal_.join();
    }
    return renewed_;
}

void CtmStore::CompactIfScattered() {
    if (scattered_ || unordered_) {
        scattered_ = false;
        unordered_ = true;
        compaction_.Start(db_, stopBeside_);
    }
}

void CtmStore::Compact() {
    if (IsOpen() && !readOnly_) {
        unordered_ = true;
        CompactIfScattered();
    }
}

void CtmStore::StopCompaction() {
    // A write waits for no rewriting: it is stopped, and done again after
    // the next commit; a renewal stopped is done again after the next
    // similar search.
    if (renewal_.joinable()) {
        stopRenewal_.store(true);
        renewal_.join();
    }
    if (unordered_ && compaction_.Stop()) {
        unordered_ = false;
    }
}

bool CtmStore::WaitCompaction() {
    if (compaction_.Wait()) {
        unordered_ = false;
    }
    return !unordered_;
}

int CtmStore::Rollback() {
    pairsAdded_ = 0;
    scattered_ = false;
    EndFeed();
    tokens_.Trim();
    grams_.Trim();
    tokenCache_.Clear();
    return TmExec(db_, "ROLLBACK") == SQLITE_OK ? kTmOk : kTmErrDatabase;
}

}  // namespace pellum
