// A user or learning dictionary of the glossing engine: an SQLite file
// "meta(key, value)" (kind, name) and "entry(source, target, pos)" with the
// texts in UTF-8. The entries are read whole when the file opens and looked
// up in memory (Shift-JIS keys); every change is written at once, in its
// own transaction. A file that is not such a dictionary is refused and left
// untouched.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct sqlite3;

namespace gloss {

class CglossUserDict {
  public:
    struct CEntry {
        std::string target;  // Shift-JIS
        std::int16_t pos = 0;
    };

    CglossUserDict() = default;
    ~CglossUserDict();
    CglossUserDict(const CglossUserDict&) = delete;
    CglossUserDict& operator=(const CglossUserDict&) = delete;

    // 0, or mtcode::kNoSuchDict (missing and not to be created),
    // kDamagedDict (not a dictionary), kDictLinkRefused (reached through a
    // link in a folder someone else may change), kDictWriteFailed (cannot create, or
    // a commit cut short by a crash is to be undone and the file cannot be
    // written), kDictInUse (another program holds the file locked for more
    // than a moment; a file being made is removed again). Such a commit is
    // undone first, also for reading. The path is Shift-JIS, as the
    // program's paths are.
    int Open(const std::string& path, bool create, int kind, bool writable);
    // Whether the last Open made the file (it was missing and create set).
    bool WasCreated() const { return m_bCreated; }
    const std::string& GetPath() const { return m_strPath; }
    bool IsWritable() const { return m_bWritable; }
    int GetKind() const { return m_nKind; }
    const std::string& GetName() const { return m_strName; }

    const CEntry* Lookup(std::string_view source) const;
    // 0, mtcode::kDictWriteFailed or kDictInUse (the file and the entries
    // stay as they were); so for Remove and SetName.
    int Put(std::string_view source, std::string_view target, std::int16_t pos);
    // Puts every entry in one transaction; on failure none is put.
    int PutMany(const std::vector<std::pair<std::string, CEntry>>& entries);
    int Remove(std::string_view source);
    int SetName(std::string_view name);
    const std::map<std::string, CEntry, std::less<>>& GetEntries() const { return m_entries; }

  private:
    bool exec(const char* sql);
    bool load();
    int writeMeta(std::string_view key, std::string_view value);

    sqlite3* m_db = nullptr;
    std::string m_strPath;
    bool m_bWritable = false;
    bool m_bCreated = false;
    int m_nKind = 0;
    std::string m_strName;
    std::map<std::string, CEntry, std::less<>> m_entries;
};

}  // namespace gloss
