// Makes SQLite's writes fail from the n-th one on, as a full disk would, so a
// test can check what a store leaves behind at every point of a change.
// While an instance lives it is the process's default file system layer;
// every write to a database or its journal is counted.
#pragma once

#include <sqlite3.h>

namespace testsupport {

class SqliteWriteFaults {
  public:
    // failFrom 1 fails the first write; 0 fails none.
    explicit SqliteWriteFaults(int failFrom) {
        s_real = sqlite3_vfs_find(nullptr);
        s_failFrom = failFrom;
        s_writes = 0;
        m_vfs = *s_real;
        m_vfs.zName = "tolvane-write-faults";
        m_vfs.szOsFile = static_cast<int>(sizeof(File)) + s_real->szOsFile;
        m_vfs.xOpen = open;
        sqlite3_vfs_register(&m_vfs, 1);
    }
    ~SqliteWriteFaults() {
        sqlite3_vfs_unregister(&m_vfs);
        sqlite3_vfs_register(s_real, 1);
    }
    SqliteWriteFaults(const SqliteWriteFaults&) = delete;
    SqliteWriteFaults& operator=(const SqliteWriteFaults&) = delete;

    // Writes asked for so far, failed ones included.
    static int Writes() { return s_writes; }

  private:
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
    };

    static sqlite3_file* real(sqlite3_file* file) { return reinterpret_cast<File*>(file)->real; }

    static int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags,
                    int* outFlags) {
        File* wrapped = reinterpret_cast<File*>(file);
        wrapped->real = reinterpret_cast<sqlite3_file*>(wrapped + 1);
        const int rc = s_real->xOpen(s_real, name, wrapped->real, flags, outFlags);
        wrapped->base.pMethods =
            wrapped->real->pMethods ? methods(wrapped->real->pMethods) : nullptr;
        return rc;
    }

    static const sqlite3_io_methods* methods(const sqlite3_io_methods* inner) {
        static sqlite3_io_methods outer;
        outer = *inner;
        outer.xClose = [](sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); };
        outer.xRead = [](sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
            return real(f)->pMethods->xRead(real(f), buffer, amount, offset);
        };
        outer.xWrite = [](sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
            ++s_writes;
            if (s_failFrom > 0 && s_writes >= s_failFrom) {
                return SQLITE_IOERR_WRITE;
            }
            return real(f)->pMethods->xWrite(real(f), buffer, amount, offset);
        };
        outer.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
            return real(f)->pMethods->xTruncate(real(f), size);
        };
        outer.xSync = [](sqlite3_file* f, int flags) {
            return real(f)->pMethods->xSync(real(f), flags);
        };
        outer.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
            return real(f)->pMethods->xFileSize(real(f), size);
        };
        outer.xLock = [](sqlite3_file* f, int level) {
            return real(f)->pMethods->xLock(real(f), level);
        };
        outer.xUnlock = [](sqlite3_file* f, int level) {
            return real(f)->pMethods->xUnlock(real(f), level);
        };
        outer.xCheckReservedLock = [](sqlite3_file* f, int* out) {
            return real(f)->pMethods->xCheckReservedLock(real(f), out);
        };
        outer.xFileControl = [](sqlite3_file* f, int op, void* arg) {
            return real(f)->pMethods->xFileControl(real(f), op, arg);
        };
        outer.xSectorSize = [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); };
        outer.xDeviceCharacteristics = [](sqlite3_file* f) {
            return real(f)->pMethods->xDeviceCharacteristics(real(f));
        };
        // Shared memory and memory mapping are for write-ahead logs and large
        // files; leaving them out keeps every change on the counted path.
        outer.iVersion = 1;
        return &outer;
    }

    sqlite3_vfs m_vfs{};
    static inline sqlite3_vfs* s_real = nullptr;
    static inline int s_failFrom = 0;
    static inline int s_writes = 0;
};

}  // namespace testsupport
