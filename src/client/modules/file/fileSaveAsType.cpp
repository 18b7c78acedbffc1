/*
 * Parses a dialog's filter list into the extensions of each type and weighs the extension of a
 * typed name against them. FileTypeExtensions does the parsing; the other two functions call it
 * afresh each time, so no state is kept between calls. ResolveSaveAsType returns a verdict and a
 * type and leaves the path to its caller. Type numbers are 1-based in the interface and 0-based in
 * the vectors.
 */
#include "client/modules/file/fileSaveAsType.h"

#include "client/modules/data/io/dataFileKind.h"
#include "platform/asciiNoCase.h"
#include "platform/pathUtil.h"
#include "platform/sjisChar.h"

namespace {

// Splits at a single-byte separator, stepping by character: a Shift-JIS
// trail byte may be the separator's byte.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t at = 0; at < text.size(); at += plat::SjisCharLength(text, at)) {
        if (text[at] == separator) {
            parts.push_back(text.substr(start, at - start));
            start = at + 1;
        }
    }
    // The text after the last separator is a part too, even when empty: "a||" gives "a", "" and
    // "".
    parts.push_back(text.substr(start));
    return parts;
}

bool HasExtension(const std::vector<std::string>& extensions, const std::string& extension) {
    for (const std::string& own : extensions) {
        if (plat::AsciiEqualNoCase(own, extension)) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::vector<std::vector<std::string>> FileTypeExtensions(const std::string& filter) {
    std::vector<std::vector<std::string>> types;
    const std::vector<std::string> fields = Split(filter, '|');
    // Descriptions and pattern lists alternate; the list ends with "||".
    for (size_t i = 1; i < fields.size(); i += 2) {
        // "T|*.txt||" splits into "T", "*.txt", "" and "", so the empty pair met at i = 3 ends the
        // list.
        if (fields[i - 1].empty() && fields[i].empty()) {
            break;
        }
        std::vector<std::string> extensions;
        for (const std::string& pattern : Split(fields[i], ';')) {
            if (pattern.size() > 2 && pattern.compare(0, 2, "*.") == 0) {
                extensions.push_back(pattern.substr(1));
            }
        }
        // A type without a usable pattern still takes its place; otherwise the types after it
        // would no longer match their filter index.
        types.push_back(extensions);
    }
    return types;
}

std::string FileTypeExtension(const std::string& filter, int filterIndex) {
    const std::vector<std::vector<std::string>> types = FileTypeExtensions(filter);
    if (filterIndex < 1 || filterIndex > static_cast<int>(types.size()) ||
        types[static_cast<size_t>(filterIndex - 1)].empty()) {
        return "";
    }
    return types[static_cast<size_t>(filterIndex - 1)].front();
}

DfileSaveAsType ResolveSaveAsType(const std::string& filter, int chosenIndex,
                                  const std::string& path) {
    DfileSaveAsType result;
    result.filterIndex = chosenIndex;
    const std::string extension = GetPathExt(path);
    const std::vector<std::vector<std::string>> types = FileTypeExtensions(filter);
    // A name without an extension, or with one the chosen type lists, returns the default verdict
    // kKeep with the chosen index.
    if (extension.empty() ||
        (chosenIndex >= 1 && chosenIndex <= static_cast<int>(types.size()) &&
         HasExtension(types[static_cast<size_t>(chosenIndex - 1)], extension))) {
        return result;
    }
    std::vector<int> owners;
    for (size_t i = 0; i < types.size(); ++i) {
        if (HasExtension(types[i], extension)) {
            owners.push_back(static_cast<int>(i) + 1);
        }
    }
    // With the types .txt, .csv;.txt and .htm, "a.htm" under type 1 has the single owner 3 and
    // switches to it. "a.txt" under type 3 has the owners 1 and 2, so it is asked about and
    // filterIndex stays 3.
    if (owners.size() == 1) {
        result.verdict = DfileSaveAsType::kSwitch;
        result.filterIndex = owners.front();
        return result;
    }
    // An extension no file kind claims ("report.v2") is the user's own.
    int direction = -1;
    if (!owners.empty() || FileKindOfExtension(extension, direction) > 0) {
        result.verdict = DfileSaveAsType::kAsk;
    }
    return result;
}
