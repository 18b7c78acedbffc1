// Large arrays kept in a table of the memory's file, their bytes one after
// the other in rows numbered from 1 (row 0 is the caller's), each of a few
// MiB, so that they are read back in one pass straight into the arrays.
#pragma once

#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "components/pellum400/store/tmStatement.h"

namespace pellum {

class CtmPartWriter {
  public:
    // The table has the columns part (its row id) and bytes.
    CtmPartWriter(sqlite3* db, const std::string& table);
    void Write(const void* data, size_t bytes);
    // False when a row could not be written.
    bool Finish();

  private:
    void Flush();

    CtmStatement insert_;
    std::string buffer_;
    int64_t part_ = 0;
    bool ok_ = true;
};

// Takes count items of width bytes from the bytes left: false, and left
// as it was, when they need more or their size passes what a number holds.
inline bool TmTakeBytes(uint64_t count, uint64_t width, uint64_t* left) {
    uint64_t bytes = 0;
    if (__builtin_mul_overflow(count, width, &bytes) || bytes > *left) {
        return false;
    }
    *left -= bytes;
    return true;
}

class CtmPartReader {
  public:
    CtmPartReader(sqlite3* db, const std::string& table);
    ~CtmPartReader();
    CtmPartReader(const CtmPartReader&) = delete;
    CtmPartReader& operator=(const CtmPartReader&) = delete;

    // False when the rows end first or cannot be read.
    bool Read(void* data, size_t bytes);
    // The bytes the rows hold past what was read: what a count read from
    // them is checked against before anything is made to its size.
    uint64_t Left();
    // True when every row was read, none left over.
    bool AtEnd();

  private:
    // Opens the next row; false when there is none.
    bool Next();

    sqlite3* db_;
    std::string table_;
    sqlite3_blob* blob_ = nullptr;
    int64_t part_ = 0;
    size_t size_ = 0;
    size_t at_ = 0;
    // The bytes of the rows Read can reach, once measured; those read.
    int64_t total_ = -1;
    uint64_t read_ = 0;
};

}  // namespace pellum
