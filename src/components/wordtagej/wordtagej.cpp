/*
 * Loads code and name pairs into one map shared by the process and looks names up in it.
 * td_init_ej fills a local map and moves it in under the lock that td_end_ej and td_get_posname_ej
 * also take. Decoding analysis data goes straight to mtbridge and uses neither map nor lock.
 */
#include "components/wordtagej/wordtagej.h"

#include <charconv>
#include <map>
#include <mutex>
#include <string_view>

#include "components/mtbridge/mtBridgeAnalysisData.h"
#include "platform/codePage.h"
#include "platform/fileSystem.h"

namespace {

std::mutex& TableLock() {
    static std::mutex lock;
    return lock;
}

std::map<int, std::string>& Table() {
    static std::map<int, std::string> table;
    return table;
}

// One line: a decimal or 0x-prefixed code, a tab and the UTF-8 name.
bool ParseLine(std::string_view line, std::map<int, std::string>& into) {
    const size_t tab = line.find('\t');
    // Code and name must both be non-empty; a second tab stays part of the name.
    if (tab == std::string_view::npos || tab == 0 || tab + 1 == line.size()) {
        return false;
    }
    std::string_view code = line.substr(0, tab);
    int base = 10;
    // from_chars does not accept the prefix itself, so it is cut off: 0x1F is read as 1F and gives
    // 31.
    if (code.starts_with("0x")) {
        code.remove_prefix(2);
        base = 16;
    }
    int value = 0;
    const auto [end, error] = std::from_chars(code.data(), code.data() + code.size(), value, base);
    // Trailing characters fail the line too: 12x stops at the x.
    if (error != std::errc() || end != code.data() + code.size()) {
        return false;
    }
    size_t lost = 0;
    std::string name = plat::SjisFromUtf8(line.substr(tab + 1), &lost);
    if (lost != 0) {
        return false;
    }
    // A code listed twice keeps its last name.
    into[value] = std::move(name);
    return true;
}

}  // namespace

int td_init_ej(const std::string& folder) {
    std::string text;
    if (plat::ReadWholeFile(folder + "/wordtag.gtb", &text) != 0) {
        return -1;
    }
    std::map<int, std::string> table;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        std::string_view line(text.data() + start, end - start);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        if (!line.empty() && !line.starts_with('#') && !ParseLine(line, table)) {
            return -1;
        }
        start = end + 1;
    }
    // Locked only once the whole file has parsed, so lookups never wait for the reading.
    const std::lock_guard<std::mutex> hold(TableLock());
    Table() = std::move(table);
    return 0;
}

void td_end_ej() {
    const std::lock_guard<std::mutex> hold(TableLock());
    Table().clear();
}

int td_get_data_ej(const unsigned char* data, size_t dataLength, std::int16_t* table,
                   size_t tableBytes) {
    return mtbridge::DecodeAnalysisData(data, dataLength, table, tableBytes);
}

std::string td_get_posname_ej(int code) {
    const std::lock_guard<std::mutex> hold(TableLock());
    const auto found = Table().find(code);
    // The name is copied under the lock, as a reload may destroy the map's own string.
    return found == Table().end() ? std::string() : found->second;
}
