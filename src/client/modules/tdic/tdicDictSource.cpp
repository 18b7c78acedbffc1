#include "client/modules/tdic/tdicDictSource.h"

#include <cstdlib>

#include "components/mtbridge/mtBridgeResultCode.h"
#include "platform/fileSystem.h"

int TdicReadDictSource(const std::string& path, DtdicEntries& entries, size_t* skipped) {
    std::string bytes;
    const int error = plat::ReadWholeFile(path, &bytes);
    if (error != 0) {
        return error;
    }
    size_t bad = 0;
    for (size_t start = 0; start < bytes.size();) {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos) {
            end = bytes.size();
        }
        std::string line = bytes.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.empty()) {
            continue;
        }
        const size_t first = line.find('\t');
        const size_t second = first == std::string::npos ? first : line.find('\t', first + 1);
        const std::string source = line.substr(0, first);
        const std::string target =
            first == std::string::npos ? std::string() : line.substr(first + 1, second - first - 1);
        if (source.empty() || target.empty()) {
            ++bad;
            continue;
        }
        const int pos = second == std::string::npos ? 0 : std::atoi(line.c_str() + second + 1);
        entries.push_back({source, {target, static_cast<std::int16_t>(pos)}});
    }
    if (skipped != nullptr) {
        *skipped = bad;
    }
    return 0;
}

int TdicWriteDictSource(const std::string& path, const DtdicEntries& entries) {
    std::string bytes;
    for (const auto& [source, entry] : entries) {
        bytes += source + "\t" + entry.target + "\t" + std::to_string(entry.pos) + "\r\n";
    }
    return plat::ReplaceFileContents(path, bytes);
}

DtdicEntries TdicSwapDictSource(const DtdicEntries& entries) {
    DtdicEntries swapped;
    swapped.reserve(entries.size());
    for (const auto& [source, entry] : entries) {
        swapped.push_back({entry.target, {source, entry.pos}});
    }
    return swapped;
}

int TdicReadDictionary(const std::string& file, DtdicEntries& entries) {
    gloss::CglossUserDict dict;
    const int rc = dict.Open(file, false, 0, false);
    if (rc != 0) {
        return rc;
    }
    entries.insert(entries.end(), dict.GetEntries().begin(), dict.GetEntries().end());
    return 0;
}

int TdicPutIntoDictionary(const std::string& file, const DtdicEntries& entries) {
    gloss::CglossUserDict dict;
    const int rc = dict.Open(file, false, 0, true);
    return rc != 0 ? rc : dict.PutMany(entries);
}
