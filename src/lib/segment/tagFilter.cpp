/*
 * Keeps the list of tags to remove and runs a document through the scanner with it. ParseLine and
 * Sort build the ordered list that Lookup searches by halving, and both Find overloads rest on
 * Lookup. FilterFile opens both files, loads the list into this same object and hands it to
 * RunTagFilter, so the list must be complete before the scan starts.
 */
#include "lib/segment/tagFilter.h"

#include <algorithm>
#include <cstdio>

#include "lib/segment/segFile.h"
#include "lib/segment/tagFilterRun.h"
#include "lib/segment/tagName.h"

int CTagFilter::ParseLine(const std::string& line, CExtFilterTag& entry) {
    auto separator = [](char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '<' || c == '/' || c == '>';
    };
    auto start = std::find_if_not(line.begin(), line.end(), separator);
    // Only the first token counts: "</font>" and "<font><b>" both give FONT.
    auto end = std::find_if(start, line.end(), separator);
    if (start == end) {
        return -1;
    }
    entry.m_strName = UpperTagName(std::string_view(&*start, static_cast<size_t>(end - start)));
    entry.m_replacement.reset();
    return 0;
}

void CTagFilter::Sort() {
    std::stable_sort(m_entries.begin(), m_entries.end(),
                     [](const CExtFilterTag& a, const CExtFilterTag& b) {
                         return CompareTagName(a.m_strName, b.m_strName) < 0;
                     });
}

const CExtFilterTag* CTagFilter::Lookup(std::string_view name) const {
    size_t low = 0;
    size_t high = m_entries.size();
    while (low < high) {
        size_t mid = low + (high - low) / 2;
        int d = CompareTagName(name, m_entries[mid].m_strName);
        if (d == 0) {
            return &m_entries[mid];
        }
        if (d < 0) {
            high = mid;
        } else {
            low = mid + 1;
        }
    }
    return nullptr;
}

bool CTagFilter::Find(std::string_view name) const {
    return Lookup(name) != nullptr;
}

// The pointer handed out refers to the string inside the table's entry, so it must not be used
// after the entries change. A null replacement does not tell an unlisted tag from one without a
// replacement; the return value does.
bool CTagFilter::Find(std::string_view name, const std::string** replacement) const {
    const CExtFilterTag* entry = Lookup(name);
    if (replacement != nullptr) {
        *replacement = entry != nullptr && entry->m_replacement ? &*entry->m_replacement : nullptr;
    }
    return entry != nullptr;
}

int CTagFilter::FilterFile(const char* outputPath, const char* removeTablePath,
                           const char* inputPath) {
    if (outputPath == nullptr || removeTablePath == nullptr || inputPath == nullptr) {
        return -1;
    }
    // The input is opened first, so a missing input leaves an existing output file untouched.
    std::FILE* input = OpenSegFile(inputPath, "rb");
    if (input == nullptr) {
        return -1;
    }
    std::FILE* output = OpenSegFile(outputPath, "wb");
    if (output == nullptr) {
        std::fclose(input);
        return -1;
    }
    Load(removeTablePath);
    int result = RunTagFilter(*this, input, output);
    std::fclose(input);
    // Closing flushes buffered data, so a full disk may show up only here. The close stands first
    // in the condition so that it also runs after a failed scan, whose own code is then kept.
    if (std::fclose(output) != 0 && result == 0) {
        result = -2004;
    }
    return result;
}
