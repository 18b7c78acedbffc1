// A word list read from a text file, one entry a line (up to the line end,
// spaces included), sorted by bytes and searched exactly: letter case and
// the trailing period count.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CAbbrevTable {
  public:
    virtual ~CAbbrevTable() = default;

    // Reads the file (a line is read 256 bytes at a time; "#" lines and empty
    // lines are skipped) and sorts the entries; the entry count, 0 when the
    // path is null or the file cannot be opened.
    virtual int Load(const char* path);
    virtual void Sort();
    bool Find(std::string_view word) const;
    int GetCount() const { return static_cast<int>(m_entries.size()); }

  private:
    // Bit min(length, 31) of m_shapes[first byte] is set for each entry, so
    // that most words are turned away without a search.
    static uint32_t ShapeBit(std::string_view word) {
        return 1u << (word.size() < 31 ? word.size() : 31);
    }

    // Up to seven bytes in memory order with the length in the top byte, so
    // that a short word is looked up among integers. False for longer words.
    static bool ShortKey(std::string_view word, uint64_t* key);

    std::vector<std::string> m_entries;
    uint32_t m_shapes[256] = {};
    // The keys of the entries that have one, sorted.
    std::vector<uint64_t> m_shortKeys;
};
