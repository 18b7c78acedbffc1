/*
 * Parses the TAB-separated table files and answers lookups in them. A lookup goes through
 * WordTable or SemanticTable, which on the first call for a direction reads the whole file, splits
 * it into lines and keeps those SplitDefwordTableLine accepts. The loaded vectors are shared by
 * all callers under one mutex and are not changed again. The name and code lookups scan from the
 * front, so of duplicate rows the earlier one wins.
 */
#include "client/modules/defword/defwordTables.h"

#include "platform/codePage.h"
#include "platform/fileSystem.h"

namespace {

int Side(int direction) {
    // Any value other than 1 counts as 0, which keeps the index inside the two-element arrays.
    return direction == 1 ? 1 : 0;
}

const char* Suffix(int direction) {
    return Side(direction) == 1 ? "je" : "ej";
}

// The lines of a table file without their line ends; none when it cannot be
// read.
std::vector<std::string_view> LinesOf(const std::string& bytes) {
    std::vector<std::string_view> lines;
    std::string_view rest = bytes;
    while (!rest.empty()) {
        // Both line ends are accepted: "a\r\nb\n" gives "a" and "b". The final newline adds no
        // empty line, because nothing is left after it and the loop ends.
        const size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        lines.push_back(line);
        if (end == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(end + 1);
    }
    return lines;
}

// Calls take(fields) for each line of the file that has three fields.
template <typename Take>
void ReadTable(const std::string& path, Take take) {
    std::string bytes;
    if (plat::ReadWholeFile(path, &bytes) != 0) {
        return;
    }
    std::array<std::string, 3> fields;
    for (std::string_view line : LinesOf(bytes)) {
        if (SplitDefwordTableLine(line, &fields)) {
            take(fields);
        }
    }
}

}  // namespace

bool SplitDefwordTableLine(std::string_view line, std::array<std::string, 3>* fields) {
    const size_t first = line.find('\t');
    if (first == std::string_view::npos || first + 1 == line.size()) {
        return false;
    }
    const size_t second = line.find('\t', first + 1);
    if (second == std::string_view::npos || second + 1 == line.size()) {
        return false;
    }
    std::string_view rest = line.substr(second + 1);
    const size_t third = rest.find('\t');
    if (third != std::string_view::npos && third + 1 == rest.size()) {
        return false;
    }
    // For "cat", TAB, "neko", two TABs, "N1", TAB, "x", the rest begins with the second of the two
    // TABs; trimming gives "N1", TAB, "x" as the third field. A rest of TABs alone gives an empty
    // field, which the last line refuses.
    const size_t from = rest.find_first_not_of('\t');
    const size_t to = rest.find_last_not_of('\t');
    (*fields)[0] = std::string(line.substr(0, first));
    (*fields)[1] = std::string(line.substr(first + 1, second - first - 1));
    (*fields)[2] = from == std::string_view::npos ? std::string()
                                                  : std::string(rest.substr(from, to - from + 1));
    return !(*fields)[0].empty() && !(*fields)[1].empty() && !(*fields)[2].empty();
}

CdefwordTables::CdefwordTables(std::array<std::string, 2> systemFolders)
    : folders_(std::move(systemFolders)) {}

std::string CdefwordTables::WordTablePath(int direction) const {
    return folders_[Side(direction)] + "data/defwd_" + Suffix(direction) + ".txt";
}

std::string CdefwordTables::SemanticTablePath(int direction) const {
    return folders_[Side(direction)] + "data/defsem_" + Suffix(direction) + ".txt";
}

const std::vector<DdefwordAssignElementData>& CdefwordTables::WordTable(int direction) const {
    // Held while the file is read, so a second thread waits for the complete table. The returned
    // reference outlives the lock, which works because a loaded table is neither replaced nor
    // extended.
    std::lock_guard lock(mutex_);
    auto& table = words_[Side(direction)];
    if (!table) {
        table = std::make_unique<std::vector<DdefwordAssignElementData>>();
        ReadTable(WordTablePath(direction), [&](std::array<std::string, 3>& f) {
            table->push_back({std::move(f[0]), std::move(f[1]), std::move(f[2])});
        });
    }
    return *table;
}

const std::vector<DdefwordAssignMeaningData>& CdefwordTables::SemanticTable(int direction) const {
    std::lock_guard lock(mutex_);
    auto& table = meanings_[Side(direction)];
    if (!table) {
        table = std::make_unique<std::vector<DdefwordAssignMeaningData>>();
        // Goes in before the file's rows, so that front() exists even without a file and an empty
        // code finds this row first. GetSemanticName and GetSemanticCode fall back on it.
        table->push_back({"", "", plat::Sjis("自動")});
        ReadTable(SemanticTablePath(direction), [&](std::array<std::string, 3>& f) {
            table->push_back({std::move(f[0]), std::move(f[1]), std::move(f[2])});
        });
    }
    return *table;
}

bool CdefwordTables::HasWordTables() const {
    return plat::IsRegularFile(WordTablePath(0)) && plat::IsRegularFile(WordTablePath(1));
}

std::string CdefwordTables::GetSemanticName(std::string_view code, int direction) const {
    const auto& table = SemanticTable(direction);
    for (const DdefwordAssignMeaningData& row : table) {
        if (row.code == code) {
            return row.displayName;
        }
    }
    return table.front().displayName;
}

std::string CdefwordTables::GetSemanticCode(std::string_view name, int direction) const {
    const auto& table = SemanticTable(direction);
    for (const DdefwordAssignMeaningData& row : table) {
        if (row.displayName == name) {
            return row.code;
        }
    }
    return table.front().code;
}

std::string CdefwordTables::GetSemanticEngineValue(int direction, std::string_view code) const {
    for (const DdefwordAssignMeaningData& row : SemanticTable(direction)) {
        if (row.code == code) {
            return row.engineValue;
        }
    }
    return {};
}
