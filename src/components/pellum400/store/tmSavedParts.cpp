/*
 * Streams bytes into numbered rows of a table and back out again. The writer gathers what it is
 * given into full parts and needs Finish to store the last, shorter one. The reader walks the rows
 * in order from 1, so reads need not match the sizes of the writes, only their order.
 */
#include "components/pellum400/store/tmSavedParts.h"

#include <algorithm>

namespace pellum {

namespace {

// Rows of this size are read straight into the arrays, a page at a time,
// and need little memory to write.
constexpr size_t kPartBytes = size_t{16} << 20;

}  // namespace

CtmPartWriter::CtmPartWriter(sqlite3* db, const std::string& table)
    : insert_(db, "INSERT INTO " + table + "(part, bytes) VALUES(?, ?)") {
    buffer_.reserve(kPartBytes);
}

void CtmPartWriter::Write(const void* data, size_t bytes) {
    const auto* from = static_cast<const char*>(data);
    // One call may fill several rows: 40 MiB into an empty buffer writes two rows of 16 MiB and
    // leaves 8 MiB for Finish. After a failed row the rest is dropped, and Finish reports it.
    while (bytes > 0 && ok_) {
        const size_t taken = std::min(bytes, kPartBytes - buffer_.size());
        buffer_.append(from, taken);
        from += taken;
        bytes -= taken;
        if (buffer_.size() == kPartBytes) {
            Flush();
        }
    }
}

bool CtmPartWriter::Finish() {
    if (!buffer_.empty()) {
        Flush();
    }
    return ok_;
}

void CtmPartWriter::Flush() {
    // Once a row has failed, the short circuit keeps later ones from being written, so no gap is
    // followed by more rows.
    ok_ = ok_ && insert_.Reset().Bind(1, ++part_).BindBlob(2, buffer_).Step() == SQLITE_DONE;
    insert_.Reset();
    buffer_.clear();
}

CtmPartReader::CtmPartReader(sqlite3* db, const std::string& table) : db_(db), table_(table) {}

CtmPartReader::~CtmPartReader() {
    sqlite3_blob_close(blob_);
}

bool CtmPartReader::Next() {
    ++part_;
    // The first row opens the handle; later ones move it, which is cheaper than opening anew.
    const int rc = blob_ == nullptr
                       ? sqlite3_blob_open(db_, "main", table_.c_str(), "bytes", part_, 0, &blob_)
                       : sqlite3_blob_reopen(blob_, part_);
    if (rc != SQLITE_OK) {
        return false;
    }
    size_ = static_cast<size_t>(sqlite3_blob_bytes(blob_));
    at_ = 0;
    return size_ > 0;
}

bool CtmPartReader::Read(void* data, size_t bytes) {
    auto* to = static_cast<char*>(data);
    while (bytes > 0) {
        // Runs before the first row too, as both start at 0.
        if (at_ == size_ && !Next()) {
            return false;
        }
        const size_t taken = std::min(bytes, size_ - at_);
        if (sqlite3_blob_read(blob_, to, static_cast<int>(taken), static_cast<int>(at_)) !=
            SQLITE_OK) {
            return false;
        }
        at_ += taken;
        read_ += taken;
        to += taken;
        bytes -= taken;
    }
    return true;
}

uint64_t CtmPartReader::Left() {
    if (total_ < 0) {
        // Measured through a handle of its own, row by row as Next goes:
        // up to the first row missing or empty. Opening a row reads its
        // head only, not its bytes.
        total_ = 0;
        sqlite3_blob* blob = nullptr;
        for (int64_t part = 1;; ++part) {
            const int rc = blob == nullptr ? sqlite3_blob_open(db_, "main", table_.c_str(), "bytes",
                                                               part, 0, &blob)
                                           : sqlite3_blob_reopen(blob, part);
            const int bytes = rc == SQLITE_OK ? sqlite3_blob_bytes(blob) : 0;
            if (bytes <= 0) {
                break;
            }
            total_ += bytes;
        }
        sqlite3_blob_close(blob);
    }
    // read_ counts only bytes of rows measured here, so with the table unchanged the difference
    // cannot wrap.
    return static_cast<uint64_t>(total_) - read_;
}

bool CtmPartReader::AtEnd() {
    // A next row found here stays open at its start, so a later Read loses nothing.
    return at_ == size_ && !Next();
}

}  // namespace pellum
