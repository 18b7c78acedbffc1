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

class CtmPartReader {
  public:
    CtmPartReader(sqlite3* db, const std::string& table);
    ~CtmPartReader();
    CtmPartReader(const CtmPartReader&) = delete;
    CtmPartReader& operator=(const CtmPartReader&) = delete;

    // False when the rows end first or cannot be read.
    bool Read(void* data, size_t bytes);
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
};

}  // namespace pellum
