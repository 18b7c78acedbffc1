// Runs a test's action around SQLite's opening of a main database file, where
// another user may put a file in its place between a check and its use, or
// where the system answers the open as it would for a file the user may not
// write; and before SQLite deletes a file (a journal at a commit, a log at the
// close), where another user may swap its folder. While an instance lives its
// layer is the process's default file system layer; the files it opens are
// the real layer's own.
#pragma once

#include <sqlite3.h>

#include <functional>
#include <string>
#include <utility>

namespace testsupport {

class SqliteOpenSeam {
  public:
    // before runs ahead of each main database file's open, with its name and
    // the open's flags, which it may change; after runs once it is open.
    using Before = std::function<void(const std::string& name, int* flags)>;
    using After = std::function<void(const std::string& name)>;
    // deleting runs ahead of each deletion, with the file's name.
    using Deleting = std::function<void(const std::string& name)>;
    SqliteOpenSeam(Before before, After after, Deleting deleting = nullptr) {
        s_real = sqlite3_vfs_find(nullptr);
        s_before = std::move(before);
        s_after = std::move(after);
        s_deleting = std::move(deleting);
        m_vfs = *s_real;
        m_vfs.zName = "tolvane-open-seam";
        m_vfs.xOpen = open;
        m_vfs.xDelete = remove;
        sqlite3_vfs_register(&m_vfs, 1);
    }
    ~SqliteOpenSeam() {
        sqlite3_vfs_unregister(&m_vfs);
        sqlite3_vfs_register(s_real, 1);
        s_before = nullptr;
        s_after = nullptr;
        s_deleting = nullptr;
    }
    SqliteOpenSeam(const SqliteOpenSeam&) = delete;
    SqliteOpenSeam& operator=(const SqliteOpenSeam&) = delete;

    // The flags of an open the system answers read-only, as for a file the
    // user may not write.
    static void ReadOnly(const std::string&, int* flags) {
        *flags = (*flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    }

  private:
    static int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags,
                    int* outFlags) {
        const bool main = (flags & SQLITE_OPEN_MAIN_DB) != 0 && name != nullptr;
        if (main && s_before) {
            s_before(name, &flags);
        }
        const int rc = s_real->xOpen(s_real, name, file, flags, outFlags);
        if (main && rc == SQLITE_OK && s_after) {
            s_after(name);
        }
        return rc;
    }

    static int remove(sqlite3_vfs*, const char* name, int syncFolder) {
        if (s_deleting) {
            s_deleting(name);
        }
        return s_real->xDelete(s_real, name, syncFolder);
    }

    sqlite3_vfs m_vfs{};
    static inline sqlite3_vfs* s_real = nullptr;
    static inline Before s_before;
    static inline After s_after;
    static inline Deleting s_deleting;
};

}  // namespace testsupport
