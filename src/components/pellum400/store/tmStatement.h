// A prepared SQLite statement that finalises itself. Reset clears the last
// run and its bindings so that a kept statement can run again.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace pellum {

class CtmStatement {
  public:
    CtmStatement() = default;
    CtmStatement(sqlite3* db, std::string_view sql);
    ~CtmStatement();
    CtmStatement(CtmStatement&& other) noexcept;
    CtmStatement& operator=(CtmStatement&& other) noexcept;
    CtmStatement(const CtmStatement&) = delete;
    CtmStatement& operator=(const CtmStatement&) = delete;

    bool Valid() const { return stmt_ != nullptr; }
    CtmStatement& Reset();
    CtmStatement& Bind(int index, int64_t value);
    CtmStatement& Bind(int index, std::string_view text);
    CtmStatement& BindBlob(int index, std::string_view bytes);
    // SQLITE_ROW, SQLITE_DONE or an error code.
    int Step();
    int64_t Int(int column) const;
    std::string Text(int column) const;
    // The bytes of a blob or text, valid until the next step or reset.
    std::string_view Blob(int column) const;

  private:
    sqlite3_stmt* stmt_ = nullptr;
};

// Runs statements without results; SQLITE_OK or the error code.
int TmExec(sqlite3* db, const char* sql);

// A read transaction for the length of a scope, unless one is open already.
class CtmReadTransaction {
  public:
    explicit CtmReadTransaction(sqlite3* db)
        : db_(sqlite3_get_autocommit(db) != 0 && TmExec(db, "BEGIN") == SQLITE_OK ? db : nullptr) {}
    ~CtmReadTransaction() {
        if (db_ != nullptr) {
            TmExec(db_, "COMMIT");
        }
    }
    CtmReadTransaction(const CtmReadTransaction&) = delete;
    CtmReadTransaction& operator=(const CtmReadTransaction&) = delete;

  private:
    sqlite3* db_;
};

}  // namespace pellum
