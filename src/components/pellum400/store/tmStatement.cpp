/*
 * Owns one prepared SQLite statement and carries it through binding, stepping and reading columns.
 * A kept statement goes through Reset, Bind and Step in that order, and its columns are read while
 * Step has answered SQLITE_ROW. A statement that failed to prepare holds null, which Step reports
 * as SQLITE_MISUSE.
 */
#include "components/pellum400/store/tmStatement.h"

#include <utility>

namespace pellum {

CtmStatement::CtmStatement(sqlite3* db, std::string_view sql) {
    if (sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                           &stmt_, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
    }
}

CtmStatement::~CtmStatement() {
    sqlite3_finalize(stmt_);
}

// The source is left with null, so only one object finalises the handle.
CtmStatement::CtmStatement(CtmStatement&& other) noexcept
    : stmt_(std::exchange(other.stmt_, nullptr)) {}

CtmStatement& CtmStatement::operator=(CtmStatement&& other) noexcept {
    if (this != &other) {
        sqlite3_finalize(stmt_);
        stmt_ = std::exchange(other.stmt_, nullptr);
    }
    return *this;
}

CtmStatement& CtmStatement::Reset() {
    // Lets a chained call on a statement that failed to prepare run on to Step, which reports it.
    if (stmt_ != nullptr) {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    return *this;
}

CtmStatement& CtmStatement::Bind(int index, int64_t value) {
    sqlite3_bind_int64(stmt_, index, value);
    return *this;
}

CtmStatement& CtmStatement::Bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text at once, so a caller may bind a temporary string
    // that is gone before Step.
    sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    return *this;
}

CtmStatement& CtmStatement::BindBlob(int index, std::string_view bytes) {
    sqlite3_bind_blob(stmt_, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
    return *this;
}

int CtmStatement::Step() {
    return stmt_ != nullptr ? sqlite3_step(stmt_) : SQLITE_MISUSE;
}

int64_t CtmStatement::Int(int column) const {
    return sqlite3_column_int64(stmt_, column);
}

std::string CtmStatement::Text(int column) const {
    // The text is fetched before its length, since fetching may convert the value and change its
    // byte count; NULL becomes an empty string.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return text != nullptr
               ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt_, column)))
               : std::string();
}

std::string_view CtmStatement::Blob(int column) const {
    const void* bytes = sqlite3_column_blob(stmt_, column);
    return bytes != nullptr
               ? std::string_view(static_cast<const char*>(bytes),
                                  static_cast<size_t>(sqlite3_column_bytes(stmt_, column)))
               : std::string_view();
}

int TmExec(sqlite3* db, const char* sql) {
    // Statements separated by semicolons run in turn up to the first error; outside a transaction
    // the earlier ones stay done.
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

}  // namespace pellum
