/*
 * Keeps variable-length records in one temporary file, addressed by byte offset. Each record is an
 * 8-byte head (allocated size, then data length), the data and spare room, so a rewrite can stay
 * in place while it fits. Open or Reopen must succeed before records can be written or read; both
 * call Close, which deletes the previous file. Reads and writes share one stream, so writtenTo_
 * records whether the next append may skip its seek.
 */
#include "client/modules/data/store/dataNWio.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <mutex>
#include <set>
#include <vector>

#include "client/modules/data/store/dataNBase.h"
#include "platform/byteBuffer.h"
#include "platform/codePage.h"
#include "platform/fileLock.h"
#include "platform/fileSystem.h"

namespace {

// The records of a translation run's step are written together: one write
// to the file for many records instead of one each.
constexpr size_t kRecordBufferBytes = 64 * 1024;

void UseRecordBuffer(FILE* file) {
    // setvbuf must come before any other operation on the stream, so callers do this right after
    // fdopen.
    std::setvbuf(file, nullptr, _IOFBF, kRecordBufferBytes);
}

// A store's file is held with a lock while the store has it open; the
// system drops the lock of a program that ends, however it ends.
void HoldStoreFile(int fd) {
    flock(fd, LOCK_EX | LOCK_NB);
}

// A file nobody holds that is older than this was left by a program that
// crashed; a younger one may be another program's, between its creation and
// its lock.
constexpr int64_t kLeftStoreFileAgeNs = 60LL * 1000 * 1000 * 1000;

// Removes the store files a crashed program left in the folder (program
// text, with its final "/"), once per folder in a run: each crash would
// otherwise leave one behind for good.
void RemoveLeftStoreFiles(const std::string& folder) {
    static std::mutex mutex;
    static std::set<std::string> swept;
    {
        const std::lock_guard<std::mutex> lock(mutex);
        // Only this test needs the mutex; the slower listing below runs without it.
        if (!swept.insert(folder).second) {
            return;
        }
    }
    const int64_t now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
    // The patterns mirror the names Open builds: a prefix, five digits, a dot and the six
    // characters mkstemp fills in, as in #EJ00007.a1B2c3.
    for (const char* pattern : {"#EJ?????.??????", "#JE?????.??????"}) {
        plat::FolderListing listing;
        if (plat::ListFolder(folder, pattern, &listing) != 0) {
            continue;
        }
        for (const plat::FolderEntry& entry : listing.entries) {
            const std::string path = folder + entry.name;
            plat::FileStatus status;
            if (!entry.isFolder && plat::GetFileStatus(path, &status) == 0 &&
                now - status.modifiedNs > kLeftStoreFileAgeNs &&
                !plat::FileLock::IsHeldByAnyone(path)) {
                plat::RemoveFile(path);
            }
        }
    }
}

}  // namespace

CdataNWio::~CdataNWio() {
    Close();
}

short CdataNWio::CreateUnique(const std::string& folder, const std::string& name) {
    // The folder is program text; the file system takes UTF-8 names.
    size_t lost = 0;
    std::string pattern = plat::Utf8FromSjis(folder, &lost) + name + "XXXXXX";
    if (lost != 0) {
        return -2000;
    }
    // mkstemp writes the chosen name over the XXXXXX, so it needs a writable, NUL-terminated copy.
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    const int fd = mkstemp(buf.data());
    if (fd < 0) {
        return -2000;
    }
    HoldStoreFile(fd);
    FILE* f = fdopen(fd, "w+b");
    if (f == nullptr) {
        close(fd);
        unlink(buf.data());
        return -2000;
    }
    UseRecordBuffer(f);
    file_ = f;
    path_ = buf.data();
    end_ = 0;
    writtenTo_ = -1;
    return 0;
}

short CdataNWio::Open(CdataNBase* store, const char* folder, int number) {
    if (store == nullptr) {
        return -1;
    }
    store_ = store;
    Close();
    char name[32];
    std::snprintf(name, sizeof name, "%s%05d.", store->IsEnglishToJapanese() ? "#EJ" : "#JE",
                  number);
    std::string dir = folder != nullptr ? folder : "";
    if (!dir.empty() && dir.back() != '/') {
        dir += '/';
    }
    if (!dir.empty()) {
        RemoveLeftStoreFiles(dir);
    }
    if (!dir.empty() && CreateUnique(dir, name) == 0) {
        return 0;
    }
    std::string temp;
    if (plat::GetTempFolder(&temp) != 0) {
        path_.clear();
        writtenTo_ = -1;
        return -2000;
    }
    const short rc = CreateUnique(temp, name);
    if (rc != 0) {
        // Close left the old name in path_; without clearing it, Reopen(nullptr) would create that
        // file again.
        path_.clear();
    }
    return rc;
}

short CdataNWio::Reopen(const char* path) {
    // Must precede the change of path_, because Close deletes the file by that name. Close keeps
    // path_, which lets a null path recreate the same file.
    Close();
    if (path != nullptr) {
        path_ = path;
    }
    if (path_.empty()) {
        return -2000;
    }
    const int fd = open(path_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) {
        HoldStoreFile(fd);
    }
    FILE* f = fd >= 0 ? fdopen(fd, "w+b") : nullptr;
    if (f == nullptr) {
        if (fd >= 0) {
            close(fd);
            unlink(path_.c_str());
        }
        // Forgets the name so that a later Close cannot delete a file that this object did not
        // create.
        path_.clear();
        writtenTo_ = -1;
        return -2000;
    }
    UseRecordBuffer(f);
    file_ = f;
    end_ = 0;
    writtenTo_ = -1;
    return 0;
}

void CdataNWio::Close() {
    if (file_ != nullptr) {
        std::fclose(file_);
        file_ = nullptr;
    }
    if (!path_.empty()) {
        unlink(path_.c_str());
    }
    end_ = 0;
    writtenTo_ = -1;
}

int32_t CdataNWio::Write(int32_t offset, int32_t length, const void* data) {
    const int32_t written = WriteUnflushed(offset, length, data);
    if (written < 0) {
        return written;
    }
    return Flush() == 0 ? written : -2004;
}

short CdataNWio::Flush() {
    if (file_ == nullptr) {
        return -1;
    }
    if (std::fflush(file_) != 0) {
        std::clearerr(file_);
        writtenTo_ = -1;
        return -2004;
    }
    return 0;
}

// A new record gets its length plus 40 bytes: 8 for the head and 32 spare. A length of 100
// allocates 140, so a rewrite of up to 132 bytes stays at its offset, while 133 moves the record
// to the end. Callers must therefore keep the answered offset, which can differ from the one
// passed in.
int32_t CdataNWio::WriteUnflushed(int32_t offset, int32_t length, const void* data) {
    if (length < 0 || file_ == nullptr || (length > 0 && data == nullptr)) {
        return -1;
    }
    if (offset > end_) {
        return -2003;
    }
    if (offset < 0 && length <= 0) {
        return -1;
    }
    if (length > INT32_MAX - 40) {
        return -1;
    }
    bool fresh = offset < 0;
    uint32_t allocated = 0;
    // A new record right after the last one written needs no positioning;
    // whatever fails below leaves the stream's position unknown.
    const bool continuing = fresh && writtenTo_ == end_;
    writtenTo_ = -1;
    if (!fresh) {
        unsigned char head[8];
        // fseek writes out buffered data first, so the head of a record not flushed yet can be
        // read back.
        if (std::fseek(file_, offset, SEEK_SET) != 0) {
            return -2003;
        }
        if (std::fread(head, 1, 8, file_) != 8) {
            return -2002;
        }
        plat::ByteReader(head, sizeof head).U32(&allocated);
        if (allocated < static_cast<uint32_t>(length) + 8) {
            fresh = true;
        }
    }
    if (fresh) {
        // Offsets are int32_t; the comparison is arranged so that it cannot overflow itself, given
        // the earlier limit on length.
        if (end_ > INT32_MAX - (length + 40)) {
            return -2004;
        }
        offset = end_;
        allocated = static_cast<uint32_t>(length) + 40;
        // end_ moves before the write, so a record that fails part way leaves a gap and the next
        // one starts after it.
        end_ += static_cast<int32_t>(allocated);
    }
    std::string head;
    plat::ByteWriter writer(head);
    writer.U32(allocated);
    writer.U32(static_cast<uint32_t>(length));
    // A record that outgrew its room seeks here too, since continuing was decided before fresh
    // changed. C also requires a seek between reading the head and writing on the same stream.
    if (!continuing && std::fseek(file_, offset, SEEK_SET) != 0) {
        return -2003;
    }
    if (std::fwrite(head.data(), 1, head.size(), file_) != head.size() ||
        (length > 0 &&
         std::fwrite(data, 1, static_cast<size_t>(length), file_) != static_cast<size_t>(length))) {
        return -2004;
    }
    // Filling the spare room makes the file really reach end_, so the next append can follow
    // without a seek.
    if (fresh) {
        static const unsigned char zeros[32] = {};
        size_t left = allocated - 8 - static_cast<uint32_t>(length);
        while (left > 0) {
            const size_t piece = left < sizeof zeros ? left : sizeof zeros;
            if (std::fwrite(zeros, 1, piece, file_) != piece) {
                return -2004;
            }
            left -= piece;
        }
    }
    writtenTo_ = offset + 8 + (fresh ? static_cast<int32_t>(allocated) - 8 : length);
    return offset;
}

int32_t CdataNWio::Read(int32_t offset, int32_t* length, void* buffer, int32_t capacity) {
    if (length == nullptr || buffer == nullptr || file_ == nullptr || capacity < 0) {
        return -1;
    }
    if (offset > end_) {
        return -2003;
    }
    // Reading moves the stream, so the next append must seek.
    writtenTo_ = -1;
    if (std::fseek(file_, offset < 0 ? 0 : offset, SEEK_SET) != 0) {
        return -2003;
    }
    unsigned char head[8];
    if (std::fread(head, 1, 8, file_) != 8) {
        return -2002;
    }
    uint32_t allocated = 0;
    uint32_t n = 0;
    plat::ByteReader reader(head, sizeof head);
    reader.U32(&allocated);
    reader.U32(&n);
    // Checking n against capacity first keeps n + 8 from wrapping around.
    if (n > static_cast<uint32_t>(capacity) || n + 8 > allocated) {
        return -2002;
    }
    *length = static_cast<int32_t>(n);
    if (n > 0 && std::fread(buffer, 1, n, file_) != n) {
        return -2002;
    }
    return static_cast<int32_t>(allocated);
}
