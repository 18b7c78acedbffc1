#include "lib/segment/abbrevTable.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "lib/segment/segFile.h"

int CAbbrevTable::Load(const char* path) {
    m_entries.clear();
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
        line = line.substr(0, line.find_first_of("\r\n"));
        if (!line.empty()) {
            if (m_entries.size() == m_entries.capacity()) {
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
    for (const std::string& entry : m_entries) {
        if (!entry.empty()) {
            m_shapes[static_cast<unsigned char>(entry[0])] |= ShapeBit(entry);
        }
    }
}

bool CAbbrevTable::Find(std::string_view word) const {
    if (word.empty() || !(m_shapes[static_cast<unsigned char>(word[0])] & ShapeBit(word))) {
        return false;
    }
    return std::binary_search(m_entries.begin(), m_entries.end(), word,
                              [](std::string_view a, std::string_view b) { return a < b; });
}
