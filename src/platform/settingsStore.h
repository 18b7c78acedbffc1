// The user and machine settings stores: what Windows keeps in the registry,
// kept here in SQLite databases, one per root.
// - The user store is $XDG_CONFIG_HOME/tolvane/UserSettings.db (default
//   ~/.config/tolvane/); it is created by the first write.
// - The machine store is read-only and ships in the install tree as
//   sys/MachineSettings.db under the system folder (the program folder
//   without its last "bin/"); plat::SetProgramFolderOverride moves it.
// Key paths are Shift-JIS names separated by "\\"; their names (and value
// names) match without case over ASCII letters only, and empty names between
// separators are ignored. The key with the empty path is the root itself.
// Values keep their type: 32-bit integer, string or binary. Every write is one
// transaction; deleting a key deletes everything below it. A change by
// another process is seen at the next call.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace plat {

// The roots a key path may start from. Only the user and the machine roots
// have stores; the others are recognised names without a store.
enum class SettingsRoot {
    kNone,
    kClassesRoot,
    kCurrentUser,
    kLocalMachine,
    kUsers,
    kCurrentConfig
};

// The numbers are the registry's type codes, so the types read as expected.
enum class SettingsValueType { kString = 1, kBinary = 3, kInt32 = 4 };

struct SettingsValue {
    SettingsValueType type = SettingsValueType::kString;
    int32_t number = 0;  // kInt32
    std::string bytes;   // kString (no terminating NUL) and kBinary
};

enum class StoreStatus {
    kOk,
    kAbsent,       // no such key or value (a missing store holds nothing)
    kBadKey,       // a key path that cannot be used (the root cannot be deleted)
    kReadOnly,     // a write to the machine store
    kUnreadable,   // the store exists but cannot be opened or read
    kWriteFailed,  // the store could not be created or written
};

class SettingsStore {
  public:
    // The store of a root; null for the roots without one.
    static SettingsStore* ForRoot(SettingsRoot root);

    // UTF-8 file names of the two stores as they stand now (they follow the
    // environment and the program-folder override); empty when unknown.
    static std::string UserStorePath();
    static std::string MachineStorePath();

    // A store on one database file (UTF-8 name), for tools and tests that
    // build a machine store.
    SettingsStore(std::string utf8Path, bool readOnly);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    bool IsReadOnly() const { return readOnly_; }

    StoreStatus GetValue(std::string_view keyPath, std::string_view name, SettingsValue* value);
    // Creates the key and the keys above it as needed.
    StoreStatus SetValue(std::string_view keyPath, std::string_view name,
                         const SettingsValue& value);
    // Sets several values of one key in one transaction (one sync of the
    // store): all of them, or none.
    StoreStatus SetValues(std::string_view keyPath,
                          const std::vector<std::pair<std::string, SettingsValue>>& values);
    StoreStatus KeyExists(std::string_view keyPath);
    // The names of the keys directly below the key (as they were written),
    // in name order; kAbsent when the key does not exist.
    StoreStatus ListSubKeys(std::string_view keyPath, std::vector<std::string>* names);
    StoreStatus CreateKey(std::string_view keyPath);
    // Deletes the key with every key and value below it.
    StoreStatus DeleteKey(std::string_view keyPath);
    StoreStatus DeleteValue(std::string_view keyPath, std::string_view name);

    // Between BeginGroup and EndGroup the writes of every caller go into one
    // transaction, so that the dozens of values a close saves cost one sync
    // of the store instead of one each; each write stays whole or absent (a
    // savepoint of its own). Groups nest: the outermost EndGroup commits,
    // and answers whether the commit failed (then none of the group's writes
    // is kept, and LastError says why).
    void BeginGroup();
    StoreStatus EndGroup();

    // The database file this store uses now and what went wrong last, for
    // the caller's report.
    std::string CurrentPath() const;
    std::string LastError() const;

  private:
    enum class Access { kRead, kWrite };
    using PathSource = std::string (*)();

    SettingsStore(PathSource source, bool readOnly);

    // Opens (or keeps) the connection for the current path. kAbsent when the
    // store does not exist and access is kRead.
    StoreStatus Connect(Access access);
    void Disconnect();
    StoreStatus Fail(StoreStatus status, std::string_view what);
    StoreStatus Run(std::string_view sql, std::initializer_list<std::string_view> blobs);
    // Runs body in one transaction on a writable connection.
    template <class Body>
    StoreStatus Write(Body body);
    StoreStatus InsertKeyChain(std::string_view keyPath);
    // Inside a write, after the key's chain: the value's row.
    StoreStatus InsertValue(std::string_view keyPath, std::string_view name,
                            const SettingsValue& value);
    // The prepared read of one value, kept while the connection lasts; null
    // when the store has no values table.
    sqlite3_stmt* ReadValueStatement();

    PathSource source_ = nullptr;
    std::string fixedPath_;
    bool readOnly_;
    mutable std::mutex mutex_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* readValue_ = nullptr;
    std::string dbPath_;
    uint64_t dbDevice_ = 0;
    uint64_t dbInode_ = 0;
    std::string lastError_;
    int groups_ = 0;
};

}  // namespace plat
