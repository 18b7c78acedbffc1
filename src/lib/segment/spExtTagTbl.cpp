/*
 * Turns the lines of a tag table into entries and answers lookups by name. ParseLine cuts a line
 * into tokens and fills one entry from the first two. Find is a binary search, so the entries must
 * first be put in order by Sort, and both must go on using CompareTagName.
 */
#include "lib/segment/spExtTagTbl.h"

#include <algorithm>
#include <vector>

#include "lib/segment/tagName.h"

namespace {

bool IsTagSeparator(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '<' || c == '/' || c == '>';
}

// The tokens are views into line, so they are valid only as long as its characters are.
std::vector<std::string_view> TagTokens(std::string_view line) {
    std::vector<std::string_view> tokens;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsTagSeparator(line[i])) {
            ++i;
        }
        size_t start = i;
        while (i < line.size() && !IsTagSeparator(line[i])) {
            ++i;
        }
        if (i > start) {
            tokens.push_back(line.substr(start, i - start));
        }
    }
    return tokens;
}

}  // namespace

CSpExtTagTbl::CSpExtTagTbl(const char* path) {
    if (path != nullptr) {
        Load(path);
    }
}

int CSpExtTagTbl::ParseLine(const std::string& line, CExtTag& entry) {
    std::vector<std::string_view> tokens = TagTokens(line);
    if (tokens.empty()) {
        return -1;
    }
    entry.m_strName = UpperTagName(tokens[0]);
    // "<B></B>" gives the tokens B and B, so the tag is paired; "B" alone or "<IMG SRC>" gives an
    // unpaired one.
    entry.m_bPaired = tokens.size() > 1 && CompareTagName(tokens[0], tokens[1]) == 0;
    return 0;
}

void CSpExtTagTbl::Sort() {
    std::stable_sort(m_entries.begin(), m_entries.end(), [](const CExtTag& a, const CExtTag& b) {
        return CompareTagName(a.m_strName, b.m_strName) < 0;
    });
}

bool CSpExtTagTbl::Find(std::string_view name, bool* paired) const {
    size_t low = 0;
    size_t high = m_entries.size();
    while (low < high) {
        size_t mid = low + (high - low) / 2;
        int d = CompareTagName(name, m_entries[mid].m_strName);
        if (d == 0) {
            if (paired != nullptr) {
                *paired = m_entries[mid].m_bPaired;
            }
            return true;
        }
        if (d < 0) {
            high = mid;
        } else {
            low = mid + 1;
        }
    }
    return false;
}
