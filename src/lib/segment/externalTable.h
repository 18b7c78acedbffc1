// A table of entries read from a text file, one entry a line, sorted and
// searched by name. Lines are read 256 bytes at a time (a longer line goes on
// as the next line); a line that begins with "#" and an empty line are
// skipped.
#pragma once

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "lib/segment/segFile.h"

template <class T>
class CExternalTable {
  public:
    CExternalTable() = default;
    CExternalTable(const CExternalTable&) = delete;
    CExternalTable& operator=(const CExternalTable&) = delete;
    virtual ~CExternalTable() { Destroy(); }

    // Makes an entry of a line (its line end removed); 0 when an entry was
    // made, -1 when the line holds no token.
    virtual int ParseLine(const std::string& line, T& entry) = 0;
    virtual void MoveEntry(T& from, T& to) { to = std::move(from); }
    virtual void Destroy() {
        m_entries.clear();
        if (m_pFile != nullptr) {
            std::fclose(m_pFile);
            m_pFile = nullptr;
        }
    }
    // Reads every entry of the file and sorts them; the entry count, 0 when
    // the path is null or the file cannot be opened.
    virtual int Load(const char* path) {
        Destroy();
        if (path == nullptr || (m_pFile = OpenSegFile(path, "rb")) == nullptr) {
            return 0;
        }
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, m_pFile) != nullptr) {
            std::string line(buffer);
            if (line.empty() || line[0] == '#') {
                continue;
            }
            while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) {
                line.pop_back();
            }
            T entry;
            if (ParseLine(line, entry) == 0) {
                if (m_entries.size() == m_entries.capacity()) {
                    size_t capacity = m_entries.capacity();
                    m_entries.reserve(capacity + capacity / 2 + 1);
                }
                m_entries.emplace_back();
                MoveEntry(entry, m_entries.back());
            }
        }
        std::fclose(m_pFile);
        m_pFile = nullptr;
        if (!m_entries.empty()) {
            Sort();
        }
        return GetCount();
    }
    virtual void Sort() = 0;

    int GetCount() const { return static_cast<int>(m_entries.size()); }
    const T& GetEntry(int i) const { return m_entries[static_cast<size_t>(i)]; }

  protected:
    std::FILE* m_pFile = nullptr;
    std::vector<T> m_entries;
};
