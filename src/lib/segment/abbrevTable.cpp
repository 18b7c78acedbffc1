/*
 * Loads a word list and answers exact lookups in it. Load fills the entries and calls Sort, which
 * also derives the shape bits and short keys. Find relies on all three, so any change to the
 * entries needs a new Sort.
 */
#include "lib/segment/abbrevTable.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "lib/segment/segFile.h"

int CAbbrevTable::Load(const char* path) {
    m_entries.clear();
    m_shortKeys.clear();
    std::fill(std::begin(m_shapes), std::end(m_shapes), 0u);
    std::FILE* file = OpenSegFile(path, "rb");
    if (file == nullptr) {
        return 0;
    }
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, file) != nullptr) {
        std::string_view line(buffer);
        if (line.empty() || line[0] == '#') {
            continue;
        }
        // A last line without a line end is kept whole, as substr accepts npos as the length.
        line = line.substr(0, line.find_first_of("\r\n"));
        if (!line.empty()) {
            if (m_entries.size() == m_entries.capacity()) {
                // Grows by about half; the + 1 gets it off the ground from capacity 0.
                m_entries.reserve(m_entries.capacity() + m_entries.capacity() / 2 + 1);
            }
            m_entries.emplace_back(line);
        }
    }
    std::fclose(file);
    if (!m_entries.empty()) {
        Sort();
    }
    return GetCount();
}

void CAbbrevTable::Sort() {
    // std::string compares as unsigned bytes, as strcmp does.
    std::sort(m_entries.begin(), m_entries.end());
    std::fill(std::begin(m_shapes), std::end(m_shapes), 0u);
    m_shortKeys.clear();
    for (const std::string& entry : m_entries) {
        if (!entry.empty()) {
            m_shapes[static_cast<unsigned char>(entry[0])] |= ShapeBit(entry);
        }
        if (uint64_t key = 0; ShortKey(entry, &key)) {
            m_shortKeys.push_back(key);
        }
    }
    // Needs its own sort: the integer order of the keys puts length first and differs from the
    // entries' byte order.
    std::sort(m_shortKeys.begin(), m_shortKeys.end());
}

bool CAbbrevTable::ShortKey(std::string_view word, uint64_t* key) {
    // Eight bytes hold seven characters and the length. On a little-endian machine "Mr." gives
    // 0x03000000002E724D.
    if (word.size() > 7) {
        return false;
    }
    uint64_t bytes = 0;
    std::memcpy(&bytes, word.data(), word.size());
    *key = bytes | uint64_t{word.size()} << 56;
    return true;
}

bool CAbbrevTable::Find(std::string_view word) const {
    // The shape test can only rule out: with "Mr." listed, "Mrs" has the same first byte and
    // length, passes, and is turned away by the search.
    if (word.empty() || !(m_shapes[static_cast<unsigned char>(word[0])] & ShapeBit(word))) {
        return false;
    }
    if (uint64_t key = 0; ShortKey(word, &key)) {
        return std::binary_search(m_shortKeys.begin(), m_shortKeys.end(), key);
    }
    // Words of eight bytes or more; comparing views follows the order Sort used and makes no
    // std::string.
    return std::binary_search(m_entries.begin(), m_entries.end(), word,
                              [](std::string_view a, std::string_view b) { return a < b; });
}
