/*
 * Maps a tree of keys with typed values onto two SQLite tables, matched by case-folded paths and
 * names, with the written spelling kept beside them. Reads and writes take the store's mutex, let
 * Connect keep or open the connection for the file now in place, and then run their SQL. Changes
 * pass through Write, which gives each a transaction of its own or a savepoint in the open group's
 * transaction. Failures go through Fail, which keeps the text LastError returns, so it has to run
 * before anything replaces SQLite's own message.
 */
#include "platform/settingsStore.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include "platform/asciiNoCase.h"
#include "platform/codePage.h"
#include "platform/databaseOpenGuard.h"
#include "platform/fileSystem.h"
#include "platform/sjisChar.h"

namespace plat {

namespace {

// How long a statement waits for another connection's lock before it gives up with SQLITE_BUSY.
constexpr int kBusyTimeoutMs = 5000;

// A key has a row of its own even when it holds no values, and no foreign key ties the tables
// together, so deleting a key must clear both. Blobs compare byte by byte, which the subtree
// ranges below rely on. The data column has no declared type, so integers and blobs are stored as
// they are bound.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS settings_keys("
    " fold BLOB PRIMARY KEY, path BLOB NOT NULL) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS settings_values("
    " key BLOB NOT NULL, fold BLOB NOT NULL, name BLOB NOT NULL, type INTEGER NOT NULL,"
    " data NOT NULL, PRIMARY KEY(key, fold)) WITHOUT ROWID;";

// The parts of a key path, without empty ones. Separators are found by
// character, so a trail byte 0x5C never splits a name.
std::vector<std::string_view> KeyParts(std::string_view path) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    // The loop also visits the position just past the end, which closes the last part as a
    // separator would. For \A\\B the parts are A and B: the leading and the doubled separator each
    // find pos equal to start and add nothing. The parts are views into path and last no longer
    // than it does.
    for (size_t pos = 0; pos <= path.size();
         pos += pos < path.size() ? SjisCharLength(path, pos) : 1) {
        if (pos == path.size() || path[pos] == '\\') {
            if (pos > start) {
                parts.push_back(path.substr(start, pos - start));
            }
            start = pos + 1;
        }
    }
    return parts;
}

struct KeyName {
    std::string fold;     // the key used for matching
    std::string spelled;  // as the caller wrote it
};

// The key and every key above it, from the top down (the root not included).
std::vector<KeyName> KeyChain(std::string_view path) {
    // The path is rebuilt from its parts, so \A\\B and A\B give the same chain: A, then A\B.
    std::vector<KeyName> chain;
    KeyName current;
    for (std::string_view part : KeyParts(path)) {
        if (!current.spelled.empty()) {
            current.spelled += '\\';
            current.fold += '\\';
        }
        current.spelled += part;
        current.fold += SjisFoldAscii(part);
        chain.push_back(current);
    }
    return chain;
}

std::string FoldPath(std::string_view path) {
    std::vector<KeyName> chain = KeyChain(path);
    // The root has no parts and folds to the empty string, which callers test for.
    return chain.empty() ? std::string() : chain.back().fold;
}

std::string_view UpToNul(std::string_view text) {
    // Without a NUL, find gives npos and substr keeps the whole text. The result borrows the
    // caller's memory.
    return text.substr(0, text.find('\0'));
}

// A blob that is empty still binds as a blob (not NULL), so empty names match.
bool BindBlob(sqlite3_stmt* stmt, int index, std::string_view bytes) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so callers may pass temporaries such as the
    // result of FoldPath.
    return sqlite3_bind_blob(stmt, index, bytes.empty() ? "" : bytes.data(),
                             static_cast<int>(bytes.size()), SQLITE_TRANSIENT) == SQLITE_OK;
}

std::string ColumnBytes(sqlite3_stmt* stmt, int column) {
    // SQLite gives a null pointer for an empty blob as well as for NULL; both become an empty
    // string.
    const void* data = sqlite3_column_blob(stmt, column);
    int size = sqlite3_column_bytes(stmt, column);
    return data ? std::string(static_cast<const char*>(data), static_cast<size_t>(size))
                : std::string();
}

// Owns one prepared statement. A failed prepare or bind clears ok_, after which Step answers
// SQLITE_ERROR, so callers need to check only the step's result. It must be destroyed before the
// connection is closed, because sqlite3_close refuses while a statement is alive.
class Statement {
  public:
    Statement(sqlite3* db, std::string_view sql) {
        ok_ = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr) ==
              SQLITE_OK;
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool Ok() const { return ok_; }
    sqlite3_stmt* Get() const { return stmt_; }

    void BindBlob(int index, std::string_view bytes) {
        ok_ = ok_ && plat::BindBlob(stmt_, index, bytes);
    }
    void BindInt(int index, int64_t value) {
        ok_ = ok_ && sqlite3_bind_int64(stmt_, index, value) == SQLITE_OK;
    }
    // SQLITE_ROW, SQLITE_DONE or an error code.
    int Step() { return ok_ ? sqlite3_step(stmt_) : SQLITE_ERROR; }

    std::string ColumnBytes(int column) const { return plat::ColumnBytes(stmt_, column); }

  private:
    sqlite3_stmt* stmt_ = nullptr;
    bool ok_ = false;
};

}  // namespace

SettingsStore* SettingsStore::ForRoot(SettingsRoot root) {
    // The stores hold the function that finds their path, not a path, so a change of the
    // environment is followed at the next Connect.
    static SettingsStore user(&SettingsStore::UserStorePath, false);
    static SettingsStore machine(&SettingsStore::MachineStorePath, true);
    switch (root) {
        case SettingsRoot::kCurrentUser:
            return &user;
        case SettingsRoot::kLocalMachine:
            return &machine;
        default:
            return nullptr;
    }
}

std::string SettingsStore::UserStorePath() {
    std::string folder = XdgBaseDiskFolder("XDG_CONFIG_HOME", ".config");
    return folder.empty() ? std::string() : folder + "/tolvane/UserSettings.db";
}

std::string SettingsStore::MachineStorePath() {
    std::string systemFolder;
    if (GetSystemFolder(&systemFolder) != 0) {
        return {};
    }
    size_t lost = 0;
    std::string utf8 = Utf8FromSjis(systemFolder, &lost);
    // A character lost in the conversion would name a different file, so the path then counts as
    // unknown. The folder has to end in a separator, as none is added here.
    return lost == 0 ? utf8 + "sys/MachineSettings.db" : std::string();
}

SettingsStore::SettingsStore(std::string utf8Path, bool readOnly)
    : fixedPath_(std::move(utf8Path)), readOnly_(readOnly) {}

SettingsStore::SettingsStore(PathSource source, bool readOnly)
    : source_(source), readOnly_(readOnly) {}

SettingsStore::~SettingsStore() {
    Disconnect();
}

std::string SettingsStore::CurrentPath() const {
    return source_ ? source_() : fixedPath_;
}

std::string SettingsStore::LastError() const {
    // The text is not cleared by a later success, so it is meaningful only right after a failure.
    std::lock_guard<std::mutex> lock(mutex_);
    return lastError_;
}

// The kept statement goes first, since sqlite3_close refuses a connection that still has one. Both
// calls accept null, so this also works when nothing is open.
void SettingsStore::Disconnect() {
    sqlite3_finalize(readValue_);
    readValue_ = nullptr;
    sqlite3_close(db_);
    db_ = nullptr;
    dbPath_.clear();
}

// Returns the status it was given, so callers can record and return in one expression. The caller
// holds mutex_ and calls this before Disconnect or a rollback, because sqlite3_errmsg tells only
// of the connection's latest call.
StoreStatus SettingsStore::Fail(StoreStatus status, std::string_view what) {
    lastError_ = std::string(what);
    if (db_ != nullptr) {
        lastError_ += ": ";
        lastError_ += sqlite3_errmsg(db_);
    }
    lastError_ += " (" + (dbPath_.empty() ? CurrentPath() : dbPath_) + ")";
    return status;
}

StoreStatus SettingsStore::Connect(Access access) {
    // A group's writes stay on the connection that holds them until it
    // commits.
    if (db_ != nullptr && sqlite3_get_autocommit(db_) == 0) {
        // Neither the path nor the file is compared here: switching files in the middle would
        // close the connection and lose the group's earlier writes.
        return StoreStatus::kOk;
    }
    std::string path = CurrentPath();
    if (path.empty()) {
        Disconnect();
        return Fail(access == Access::kRead ? StoreStatus::kUnreadable : StoreStatus::kWriteFailed,
                    "no folder for the settings store");
    }
    struct stat st {};
    bool exists = stat(path.c_str(), &st) == 0;
    // The path alone is not enough: when the file was deleted or replaced under the same name, the
    // open connection would still work on the old one. Device and inode tell the two apart.
    if (db_ != nullptr && exists && path == dbPath_ && st.st_dev == dbDevice_ &&
        st.st_ino == dbInode_) {
        return StoreStatus::kOk;
    }
    Disconnect();
    // Reading must not create the store; a missing one simply holds nothing.
    if (!exists && access == Access::kRead) {
        return StoreStatus::kAbsent;
    }
    if (!exists) {
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
        if (ec) {
            return Fail(StoreStatus::kWriteFailed, "cannot create the settings folder");
        }
    }
    int flags = readOnly_ ? SQLITE_OPEN_READONLY : (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    // Set before the open so that Fail can name the file; Disconnect clears it again on the
    // failing paths.
    dbPath_ = path;
    GuardDatabaseOpens();
    // SQLite usually hands back a connection even when the open fails, and it carries the message:
    // Fail reads it first, then Disconnect closes it.
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        StoreStatus status = Fail(StoreStatus::kUnreadable, "cannot open the settings store");
        Disconnect();
        return status;
    }
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // The schema is harmless to repeat on every connect. A read-only store cannot run it, so the
    // reads have to cope with missing tables.
    if (!readOnly_ && sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) {
        StoreStatus status = Fail(StoreStatus::kUnreadable, "cannot use the settings store");
        Disconnect();
        return status;
    }
    // The file may exist only since the open above, so its identity is taken now and not from the
    // first stat.
    if (stat(path.c_str(), &st) != 0) {
        StoreStatus status = Fail(StoreStatus::kUnreadable, "the settings store vanished");
        Disconnect();
        return status;
    }
    dbDevice_ = st.st_dev;
    dbInode_ = st.st_ino;
    return StoreStatus::kOk;
}

StoreStatus SettingsStore::Run(std::string_view sql,
                               std::initializer_list<std::string_view> blobs) {
    // Blobs are bound in order to ?1, ?2 and so on. The SQL must yield no rows, since SQLITE_ROW
    // would count as a failure too.
    Statement stmt(db_, sql);
    int index = 1;
    for (std::string_view blob : blobs) {
        stmt.BindBlob(index++, blob);
    }
    return stmt.Step() == SQLITE_DONE ? StoreStatus::kOk
                                      : Fail(StoreStatus::kWriteFailed, "cannot write a setting");
}

sqlite3_stmt* SettingsStore::ReadValueStatement() {
    // The start reads some hundred values: preparing the query for each took
    // most of its time.
    constexpr std::string_view kSql =
        "SELECT type, data FROM settings_values WHERE key = ?1 AND fold = ?2";
    // After a failed prepare the pointer stays null, so the next read tries again, for example
    // once the tables have been created.
    if (readValue_ == nullptr &&
        sqlite3_prepare_v3(db_, kSql.data(), static_cast<int>(kSql.size()),
                           SQLITE_PREPARE_PERSISTENT, &readValue_, nullptr) != SQLITE_OK) {
        sqlite3_finalize(readValue_);
        readValue_ = nullptr;
    }
    return readValue_;
}

StoreStatus SettingsStore::GetValue(std::string_view keyPath, std::string_view name,
                                    SettingsValue* value) {
    std::lock_guard<std::mutex> lock(mutex_);
    StoreStatus status = Connect(Access::kRead);
    if (status != StoreStatus::kOk) {
        return status;
    }
    sqlite3_stmt* stmt = ReadValueStatement();
    // Reset on every way out: a statement left stepping keeps its read open,
    // and other writers would wait for it.
    std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_reset)> reset(stmt, &sqlite3_reset);
    const int step = stmt != nullptr && BindBlob(stmt, 1, FoldPath(keyPath)) &&
                             BindBlob(stmt, 2, SjisFoldAscii(name))
                         ? sqlite3_step(stmt)
                         : SQLITE_ERROR;
    if (step == SQLITE_DONE) {
        return StoreStatus::kAbsent;
    }
    if (step != SQLITE_ROW) {
        // A database that never held a setting has no tables: it holds nothing.
        Statement tables(db_, "SELECT 1 FROM sqlite_master WHERE name = 'settings_values'");
        return tables.Step() == SQLITE_DONE
                   ? StoreStatus::kAbsent
                   : Fail(StoreStatus::kUnreadable, "cannot read the settings store");
    }
    // The caller's value is untouched up to here, so a default placed in it survives kAbsent and
    // read errors. An unknown type is the exception: it is reported after the fields were cleared.
    value->type = static_cast<SettingsValueType>(sqlite3_column_int(stmt, 0));
    value->number = 0;
    value->bytes.clear();
    switch (value->type) {
        case SettingsValueType::kInt32:
            // SQLite integers have 64 bits and only the low 32 are kept: a stored 4294967295 reads
            // as -1.
            value->number = static_cast<int32_t>(sqlite3_column_int64(stmt, 1));
            break;
        case SettingsValueType::kString:
            value->bytes = UpToNul(ColumnBytes(stmt, 1));
            break;
        case SettingsValueType::kBinary:
            value->bytes = ColumnBytes(stmt, 1);
            break;
        default:
            return Fail(StoreStatus::kUnreadable, "a setting of unknown type");
    }
    return StoreStatus::kOk;
}

StoreStatus SettingsStore::KeyExists(std::string_view keyPath) {
    std::lock_guard<std::mutex> lock(mutex_);
    StoreStatus status = Connect(Access::kRead);
    if (status != StoreStatus::kOk) {
        return status;
    }
    std::string fold = FoldPath(keyPath);
    // The root has no row of its own; it exists whenever the store does.
    if (fold.empty()) {
        return StoreStatus::kOk;
    }
    Statement stmt(db_, "SELECT 1 FROM settings_keys WHERE fold = ?1");
    stmt.BindBlob(1, fold);
    int step = stmt.Step();
    if (step == SQLITE_ROW) {
        return StoreStatus::kOk;
    }
    if (step == SQLITE_DONE) {
        return StoreStatus::kAbsent;
    }
    // The lookup also fails when the table is missing, and then no key was ever made, so that case
    // is absent and not an error.
    Statement tables(db_, "SELECT 1 FROM sqlite_master WHERE name = 'settings_keys'");
    return tables.Step() == SQLITE_DONE
               ? StoreStatus::kAbsent
               : Fail(StoreStatus::kUnreadable, "cannot read the settings store");
}

namespace {

// The keys below fold lie in [fold + "\\", fold + "]"): "]" follows "\\".
std::string SubtreeBegin(const std::string& fold) {
    // For "1" the range takes "1\2" and "1\2\3" but not "12", whose second byte 0x32 lies below
    // the separator's 0x5C. The key itself is outside the range too, so the deletes match it
    // separately.
    return fold + '\\';
}
std::string SubtreeEnd(const std::string& fold) {
    return fold + ']';
}

}  // namespace

StoreStatus SettingsStore::ListSubKeys(std::string_view keyPath, std::vector<std::string>* names) {
    names->clear();
    // KeyExists locks mutex_ itself, and the mutex is not recursive, so this must come before the
    // lock below. If another thread deletes the key in between, the result is kOk with an empty
    // list.
    StoreStatus status = KeyExists(keyPath);
    if (status != StoreStatus::kOk) {
        return status;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    status = Connect(Access::kRead);  // the store's path may have changed meanwhile
    if (status != StoreStatus::kOk) {
        return status;
    }
    std::string fold = FoldPath(keyPath);
    size_t depth = KeyParts(keyPath).size();
    Statement stmt(db_, fold.empty()
                            ? "SELECT path FROM settings_keys ORDER BY fold"
                            : "SELECT path FROM settings_keys WHERE fold >= ?1 AND fold < ?2 "
                              "ORDER BY fold");
    if (!fold.empty()) {
        stmt.BindBlob(1, SubtreeBegin(fold));
        stmt.BindBlob(2, SubtreeEnd(fold));
    }
    int step;
    while ((step = stmt.Step()) == SQLITE_ROW) {
        std::string path = stmt.ColumnBytes(0);
        std::vector<std::string_view> parts = KeyParts(path);
        // The query returns every level below the key, and only paths one part longer are direct
        // children. For "A" the depth is 1: "A\B" has two parts and is listed, "A\B\C" has three
        // and is passed over. No level is missed, because InsertKeyChain stores a row for each key
        // above a new one.
        if (parts.size() == depth + 1) {
            names->emplace_back(parts.back());
        }
    }
    // After an error midway, names still holds the rows read so far, so the status has to be
    // checked first.
    return step == SQLITE_DONE ? StoreStatus::kOk
                               : Fail(StoreStatus::kUnreadable, "cannot read the settings store");
}

// The body runs with mutex_ held, so it must not call a public method that locks it again. Any
// status other than kOk undoes everything the body did, and inside a group kOk does not yet mean
// committed.
template <class Body>
StoreStatus SettingsStore::Write(Body body) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (readOnly_) {
        lastError_ = "the store is read-only (" + CurrentPath() + ")";
        return StoreStatus::kReadOnly;
    }
    StoreStatus status = Connect(Access::kWrite);
    if (status != StoreStatus::kOk) {
        return status == StoreStatus::kUnreadable ? StoreStatus::kUnreadable
                                                  : StoreStatus::kWriteFailed;
    }
    if (groups_ > 0) {
        // The group's transaction begins with its first write, and each
        // write is a savepoint in it.
        if (sqlite3_get_autocommit(db_) != 0 &&
            sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
            return Fail(StoreStatus::kWriteFailed, "cannot start a settings write");
        }
        if (sqlite3_exec(db_, "SAVEPOINT one_write", nullptr, nullptr, nullptr) != SQLITE_OK) {
            return Fail(StoreStatus::kWriteFailed, "cannot start a settings write");
        }
        status = body();
        if (status != StoreStatus::kOk) {
            // ROLLBACK TO undoes the changes but leaves the savepoint in place, so the RELEASE
            // below is needed in both cases. The group's earlier writes stay.
            sqlite3_exec(db_, "ROLLBACK TO one_write", nullptr, nullptr, nullptr);
        }
        sqlite3_exec(db_, "RELEASE one_write", nullptr, nullptr, nullptr);
        return status;
    }
    // IMMEDIATE takes the write lock at once, so any waiting happens here under the busy timeout
    // and not halfway through the body.
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        return Fail(StoreStatus::kWriteFailed, "cannot start a settings write");
    }
    status = body();
    if (status == StoreStatus::kOk &&
        sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        status = Fail(StoreStatus::kWriteFailed, "cannot commit a settings write");
    }
    if (status != StoreStatus::kOk) {
        // A COMMIT that failed because the database was busy leaves the transaction open. Without
        // this rollback, Connect would take it for a group's and skip its checks, and the next
        // BEGIN would fail.
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    return status;
}

void SettingsStore::BeginGroup() {
    std::lock_guard<std::mutex> lock(mutex_);
    // Only counts: the transaction starts in Write, so a group without writes never touches the
    // file.
    ++groups_;
}

StoreStatus SettingsStore::EndGroup() {
    std::lock_guard<std::mutex> lock(mutex_);
    // The order of these tests matters: an unmatched call leaves the count at 0, and an inner one
    // only lowers it. After two BeginGroup calls the first EndGroup goes from 2 to 1 and returns,
    // and the second reaches 0 and commits. Without an open transaction there is nothing to
    // commit.
    if (groups_ == 0 || --groups_ > 0 || db_ == nullptr || sqlite3_get_autocommit(db_) != 0) {
        return StoreStatus::kOk;
    }
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) {
        return StoreStatus::kOk;
    }
    const StoreStatus status =
        Fail(StoreStatus::kWriteFailed, "cannot commit the settings written");
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return status;
}

StoreStatus SettingsStore::InsertKeyChain(std::string_view keyPath) {
    for (const KeyName& key : KeyChain(keyPath)) {
        // IGNORE keeps a row that is already there, so a key keeps the spelling it was first
        // created with. For the root the chain is empty and nothing is inserted.
        StoreStatus status = Run("INSERT OR IGNORE INTO settings_keys(fold, path) VALUES(?1, ?2)",
                                 {key.fold, key.spelled});
        if (status != StoreStatus::kOk) {
            return status;
        }
    }
    return StoreStatus::kOk;
}

StoreStatus SettingsStore::SetValue(std::string_view keyPath, std::string_view name,
                                    const SettingsValue& value) {
    return Write([&] {
        const StoreStatus status = InsertKeyChain(keyPath);
        return status == StoreStatus::kOk ? InsertValue(keyPath, name, value) : status;
    });
}

StoreStatus SettingsStore::SetValues(
    std::string_view keyPath, const std::vector<std::pair<std::string, SettingsValue>>& values) {
    return Write([&] {
        StoreStatus status = InsertKeyChain(keyPath);
        // The first failure ends the loop, and Write then takes back the earlier values together
        // with any keys just created.
        for (size_t i = 0; i < values.size() && status == StoreStatus::kOk; ++i) {
            status = InsertValue(keyPath, values[i].first, values[i].second);
        }
        return status;
    });
}

StoreStatus SettingsStore::InsertValue(std::string_view keyPath, std::string_view name,
                                       const SettingsValue& value) {
    // Setting an existing value under another case, "Size" after "SIZE", hits the same folded row:
    // type and data change, while the name keeps its first spelling.
    Statement stmt(db_,
                   "INSERT INTO settings_values(key, fold, name, type, data)"
                   " VALUES(?1, ?2, ?3, ?4, ?5) ON CONFLICT(key, fold)"
                   " DO UPDATE SET type = excluded.type, data = excluded.data");
    stmt.BindBlob(1, FoldPath(keyPath));
    stmt.BindBlob(2, SjisFoldAscii(name));
    stmt.BindBlob(3, name);
    stmt.BindInt(4, static_cast<int>(value.type));
    // A type outside these cases leaves ?5 unbound, which is NULL; the column's NOT NULL then
    // makes the step fail and the write is undone.
    switch (value.type) {
        case SettingsValueType::kInt32:
            stmt.BindInt(5, value.number);
            break;
        case SettingsValueType::kString:
            stmt.BindBlob(5, UpToNul(value.bytes));
            break;
        case SettingsValueType::kBinary:
            stmt.BindBlob(5, value.bytes);
            break;
    }
    return stmt.Step() == SQLITE_DONE ? StoreStatus::kOk
                                      : Fail(StoreStatus::kWriteFailed, "cannot write a setting");
}

StoreStatus SettingsStore::CreateKey(std::string_view keyPath) {
    return Write([&] { return InsertKeyChain(keyPath); });
}

StoreStatus SettingsStore::DeleteKey(std::string_view keyPath) {
    // The root is refused before Write, so this answer comes without opening the store, even for a
    // read-only one.
    std::string fold = FoldPath(keyPath);
    if (fold.empty()) {
        return StoreStatus::kBadKey;
    }
    return Write([&] {
        Statement exists(db_, "SELECT 1 FROM settings_keys WHERE fold = ?1");
        exists.BindBlob(1, fold);
        int step = exists.Step();
        if (step != SQLITE_ROW) {
            return step == SQLITE_DONE ? StoreStatus::kAbsent
                                       : Fail(StoreStatus::kWriteFailed, "cannot read a key");
        }
        // Values refer to their key only by its folded path, so any left behind would reappear
        // when the key is created again.
        StoreStatus status =
            Run("DELETE FROM settings_values WHERE key = ?1 OR (key >= ?2 AND key < ?3)",
                {fold, SubtreeBegin(fold), SubtreeEnd(fold)});
        if (status != StoreStatus::kOk) {
            return status;
        }
        return Run("DELETE FROM settings_keys WHERE fold = ?1 OR (fold >= ?2 AND fold < ?3)",
                   {fold, SubtreeBegin(fold), SubtreeEnd(fold)});
    });
}

StoreStatus SettingsStore::DeleteValue(std::string_view keyPath, std::string_view name) {
    return Write([&] {
        StoreStatus status = Run("DELETE FROM settings_values WHERE key = ?1 AND fold = ?2",
                                 {FoldPath(keyPath), SjisFoldAscii(name)});
        // A delete that matches no row still succeeds in SQLite, so the count of changed rows
        // decides. Write rolls back on kAbsent, which loses nothing here, and LastError is not
        // updated.
        if (status == StoreStatus::kOk && sqlite3_changes(db_) == 0) {
            return StoreStatus::kAbsent;
        }
        return status;
    });
}

}  // namespace plat
