#include "components/mtbridge/gloss/glossUserDict.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <utility>

#include "components/mtbridge/mtBridgeResultCode.h"
#include "platform/codePage.h"
#include "platform/databaseFile.h"
#include "platform/heldFolder.h"

namespace gloss {
namespace {

class CStatement {
  public:
    CStatement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~CStatement() { sqlite3_finalize(stmt_); }
    CStatement(const CStatement&) = delete;
    CStatement& operator=(const CStatement&) = delete;
    bool Ok() const { return stmt_ != nullptr; }
    void Bind(int index, std::string_view text) {
        sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT);
    }
    void Bind(int index, int value) { sqlite3_bind_int(stmt_, index, value); }
    int Step() { return sqlite3_step(stmt_); }
    void Reset() { sqlite3_reset(stmt_); }
    std::string Text(int column) {
        const auto* p = sqlite3_column_text(stmt_, column);
        return p != nullptr ? std::string(reinterpret_cast<const char*>(p),
                                          static_cast<size_t>(sqlite3_column_bytes(stmt_, column)))
                            : std::string();
    }
    int Int(int column) { return sqlite3_column_int(stmt_, column); }

  private:
    sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace

CglossUserDict::~CglossUserDict() {
    sqlite3_close(m_db);
}

bool CglossUserDict::exec(const char* sql) {
    return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

namespace {

// How long another program's lock on the file is waited out. Every opening
// and change is the window's (settings, a document's start, a registration),
// which answers no key meanwhile: a lock held longer is answered as in use,
// for the user to try again, never waited for.
constexpr int kBusyMs = 300;

// The code for a statement of db that failed: in use when another program's
// lock stopped it.
int FailureOf(sqlite3* db, int otherwise) {
    const int rc = sqlite3_errcode(db) & 0xff;
    return rc == SQLITE_BUSY || rc == SQLITE_LOCKED ? mtcode::kDictInUse : otherwise;
}

// A program that stopped in the middle of a commit leaves a journal of
// what to undo: a connection that may write undoes it at its first read.
// It is opened beside the one that found the journal, on its file, in the
// folder it holds and by the name it opened (a file of the old name used
// where it is, too). 0, kDictInUse or kDictWriteFailed.
int RollBackJournal(sqlite3* opened) {
    sqlite3* db = nullptr;
    int rc = plat::OpenDatabaseBeside(opened, SQLITE_OPEN_READWRITE, &db) == SQLITE_OK
                 ? 0
                 : mtcode::kDictWriteFailed;
    if (rc == 0) {
        sqlite3_busy_timeout(db, kBusyMs);
        if (sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) !=
            SQLITE_OK) {
            rc = FailureOf(db, mtcode::kDictWriteFailed);
        }
    }
    sqlite3_close(db);
    return rc;
}

// A dictionary's file as an earlier build left it: its folder held, and
// its name there on disk.
struct FoundFile {
    plat::HeldFolder folder;
    std::string name;
};

// Earlier builds named a dictionary's file by the Shift-JIS bytes of its
// path. Such a file takes its UTF-8 name, never over a file of that name,
// its journal first so that a crash between the two never parts a commit's
// undo from its file; where it cannot move it is used where it is. Both
// names are of the one folder held open, in which the file is then opened,
// so that a folder swapped for a link between the moves never has a file of
// another folder moved or opened; an old name is looked for only where the
// folder's own name is the same in both encodings. None when there is no
// file of the old name.
std::optional<FoundFile> movedFromShiftJisName(const std::string& old, const std::string& disk) {
    // "/" is never a trail byte, so the name is the text after the last one.
    const size_t slash = old.rfind('/');
    if (slash == std::string::npos || disk.rfind('/') != slash ||
        disk.compare(0, slash, old, 0, slash) != 0) {
        return std::nullopt;
    }
    FoundFile found;
    std::string oldName;
    if (plat::HoldFolderOf(old, &found.folder, &oldName) != 0) {
        return std::nullopt;
    }
    const plat::HeldFolder& folder = found.folder;
    const std::string name = disk.substr(slash + 1);
    const int journalMoved = folder.RenameNoReplaceOnDisk(oldName + "-journal", name + "-journal");
    if (journalMoved != 0 && journalMoved != ENOENT) {
        found.name = oldName;
        return found;
    }
    const int moved = folder.RenameNoReplaceOnDisk(oldName, name);
    if (moved == 0) {
        found.name = name;
        return found;
    }
    if (journalMoved == 0) {
        folder.RenameNoReplaceOnDisk(name + "-journal", oldName + "-journal");
    }
    if (moved == ENOENT) {
        return std::nullopt;
    }
    found.name = oldName;
    return found;
}

}  // namespace

int CglossUserDict::Open(const std::string& path, bool create, int kind, bool writable) {
    m_bCreated = false;
    sqlite3_close(m_db);
    m_db = nullptr;
    m_entries.clear();
    m_strPath = path;
    // The path is Shift-JIS; the name on disk is its UTF-8. One that cannot
    // be converted would name another file.
    size_t lost = 0;
    const std::string disk = plat::Utf8FromSjis(path, &lost);
    if (lost != 0) {
        return mtcode::kNoSuchDict;
    }
    // The open itself says whether the file is there (a look before it would
    // judge a file another program may make, remove or replace meanwhile);
    // only a missing one is made. A dictionary on a share is used in place:
    // a link a member put in its place, or on the way to it, is refused,
    // never followed.
    const int existing = writable ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY;
    int missing = 0;
    int rc = plat::OpenDatabaseFile(disk, existing, &m_db, {}, &missing);
    if (rc != SQLITE_OK && missing == ENOENT && disk != path) {
        if (std::optional<FoundFile> found = movedFromShiftJisName(path, disk)) {
            sqlite3_close(m_db);
            rc = plat::OpenDatabaseFileIn(std::move(found->folder), found->name, existing, &m_db,
                                          {}, &missing);
        }
    }
    const bool absent = rc != SQLITE_OK && missing == ENOENT;
    // The new file is made here, new, in its folder held open, and SQLite
    // opens that file: one another program makes meanwhile is theirs, opened
    // as it is. A failed making removes the file it made only, never one put
    // in its place, nor one of another folder swapped in for its own.
    plat::HeldFolder madeIn;
    std::string madeName;
    int made = -1;
    if (absent) {
        sqlite3_close(m_db);
        m_db = nullptr;
        if (!create) {
            return mtcode::kNoSuchDict;
        }
        int error = plat::HoldFileOf(plat::SjisFromUtf8(disk), &madeIn, &madeName);
        if (error == 0) {
            error = madeIn.CreateExclusive(madeName, {}, &made);
        }
        if (error == EEXIST) {
            return Open(path, false, kind, writable);
        }
        if (error != 0) {
            return error == ELOOP ? mtcode::kDictLinkRefused : mtcode::kDictWriteFailed;
        }
        // SQLite opens the name in the folder it was made in: the path again
        // could reach another folder someone swapped in meanwhile, and the
        // schema would be written into a file of theirs, or of the user's.
        plat::HeldFolder openIn;
        if (error = madeIn.Duplicate(&openIn); error != 0) {
            madeIn.RemoveMade(madeName, made);
            close(made);
            return mtcode::kDictWriteFailed;
        }
        rc = plat::OpenDatabaseFileIn(std::move(openIn), plat::Utf8FromSjis(madeName),
                                      SQLITE_OPEN_READWRITE, &m_db);
    }
    const auto unmade = [&] {
        sqlite3_close(m_db);
        m_db = nullptr;
        if (madeIn.RemoveMade(madeName, made) == 0) {
            madeIn.Remove(madeName + "-journal");
        }
        close(made);
    };
    if (rc != SQLITE_OK) {
        if (absent) {
            unmade();
            return rc == SQLITE_CANTOPEN_SYMLINK ? mtcode::kDictLinkRefused
                                                 : mtcode::kDictWriteFailed;
        }
        sqlite3_close(m_db);
        m_db = nullptr;
        return rc == SQLITE_CANTOPEN_SYMLINK ? mtcode::kDictLinkRefused : mtcode::kDamagedDict;
    }
    if (absent && !plat::DatabaseOpensFileAt(m_db, made)) {
        // Another program put a file at the name before SQLite opened it:
        // it is theirs, and is given no tables.
        unmade();
        return mtcode::kDictWriteFailed;
    }
    sqlite3_busy_timeout(m_db, kBusyMs);
    m_bWritable = writable || absent;
    // The kind goes in with the tables: a dictionary is never without one.
    const std::string schema =
        "BEGIN;"
        "CREATE TABLE meta(key TEXT PRIMARY KEY, value TEXT NOT NULL);"
        "CREATE TABLE entry(source TEXT PRIMARY KEY, target TEXT NOT NULL,"
        " pos INTEGER NOT NULL DEFAULT 0);"
        "INSERT INTO meta(key, value) VALUES('kind', '" +
        std::to_string(kind) +
        "');"
        "COMMIT;";
    if (absent && !exec(schema.c_str())) {
        rc = FailureOf(m_db, mtcode::kDictWriteFailed);
        unmade();
        return rc;
    }
    if (made >= 0) {
        close(made);
    }
    // A read-only connection cannot undo a cut-short commit: it is undone
    // beside it once, and the file read again. A file that cannot be
    // written cannot be read consistently, but it is not damaged.
    bool loaded = load();
    int undone = 0;
    if (!loaded && sqlite3_extended_errcode(m_db) == SQLITE_READONLY_ROLLBACK) {
        undone = RollBackJournal(m_db);
        m_entries.clear();
        loaded = undone == 0 && load();
        if (!loaded && undone == 0 && sqlite3_extended_errcode(m_db) == SQLITE_READONLY_ROLLBACK) {
            undone = mtcode::kDictWriteFailed;
        }
    }
    if (!loaded) {
        rc = undone != 0 ? undone : FailureOf(m_db, mtcode::kDamagedDict);
        sqlite3_close(m_db);
        m_db = nullptr;
        m_entries.clear();
        return rc;
    }
    m_bCreated = absent;
    return 0;
}

bool CglossUserDict::load() {
    CStatement meta(m_db, "SELECT key, value FROM meta");
    if (!meta.Ok()) {
        return false;
    }
    int rc = 0;
    while ((rc = meta.Step()) == SQLITE_ROW) {
        const std::string key = meta.Text(0);
        if (key == "kind") {
            m_nKind = std::atoi(meta.Text(1).c_str());
        } else if (key == "name") {
            m_strName = plat::SjisFromUtf8(meta.Text(1));
        }
    }
    if (rc != SQLITE_DONE) {
        return false;
    }
    CStatement entries(m_db, "SELECT source, target, pos FROM entry");
    if (!entries.Ok()) {
        return false;
    }
    while ((rc = entries.Step()) == SQLITE_ROW) {
        m_entries[plat::SjisFromUtf8(entries.Text(0))] = {
            plat::SjisFromUtf8(entries.Text(1)), static_cast<std::int16_t>(entries.Int(2))};
    }
    return rc == SQLITE_DONE;
}

const CglossUserDict::CEntry* CglossUserDict::Lookup(std::string_view source) const {
    auto found = m_entries.find(source);
    return found != m_entries.end() ? &found->second : nullptr;
}

int CglossUserDict::Put(std::string_view source, std::string_view target, std::int16_t pos) {
    return PutMany({{std::string(source), {std::string(target), pos}}});
}

int CglossUserDict::PutMany(const std::vector<std::pair<std::string, CEntry>>& entries) {
    if (m_db == nullptr || !m_bWritable || !exec("BEGIN")) {
        return mtcode::kDictWriteFailed;
    }
    bool written = false;
    {
        CStatement put(m_db, "INSERT OR REPLACE INTO entry(source, target, pos) VALUES(?, ?, ?)");
        written = put.Ok();
        for (size_t i = 0; written && i < entries.size(); ++i) {
            put.Reset();
            put.Bind(1, plat::Utf8FromSjis(entries[i].first));
            put.Bind(2, plat::Utf8FromSjis(entries[i].second.target));
            put.Bind(3, entries[i].second.pos);
            written = put.Step() == SQLITE_DONE;
        }
    }
    if (!written || !exec("COMMIT")) {
        const int rc = FailureOf(m_db, mtcode::kDictWriteFailed);
        exec("ROLLBACK");
        return rc;
    }
    for (const auto& [source, entry] : entries) {
        m_entries[source] = entry;
    }
    return 0;
}

int CglossUserDict::Remove(std::string_view source) {
    if (m_db == nullptr || !m_bWritable) {
        return mtcode::kDictWriteFailed;
    }
    CStatement remove(m_db, "DELETE FROM entry WHERE source = ?");
    if (!remove.Ok()) {
        return mtcode::kDictWriteFailed;
    }
    remove.Bind(1, plat::Utf8FromSjis(source));
    if (remove.Step() != SQLITE_DONE) {
        return FailureOf(m_db, mtcode::kDictWriteFailed);
    }
    m_entries.erase(std::string(source));
    return 0;
}

int CglossUserDict::writeMeta(std::string_view key, std::string_view value) {
    CStatement put(m_db, "INSERT OR REPLACE INTO meta(key, value) VALUES(?, ?)");
    if (!put.Ok()) {
        return mtcode::kDictWriteFailed;
    }
    put.Bind(1, key);
    put.Bind(2, value);
    return put.Step() == SQLITE_DONE ? 0 : FailureOf(m_db, mtcode::kDictWriteFailed);
}

int CglossUserDict::SetName(std::string_view name) {
    if (m_db == nullptr || !m_bWritable) {
        return mtcode::kDictWriteFailed;
    }
    const int rc = writeMeta("name", plat::Utf8FromSjis(name));
    if (rc == 0) {
        m_strName = std::string(name);
    }
    return rc;
}

}  // namespace gloss
