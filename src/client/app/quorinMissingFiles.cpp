/*
 * Splits a list of file names by whether each file exists and turns the missing ones into text for
 * a single message box.
 */
#include "client/app/quorinMissingFiles.h"

#include <algorithm>

#include "platform/codePage.h"
#include "platform/sjisChar.h"

namespace quorin {

namespace {

std::string ShownName(std::string_view name) {
    // Length is counted in characters, not bytes, so a cut never falls inside a two-byte Shift-JIS
    // character.
    const size_t chars = plat::SjisBytesToChars(name, name.size());
    if (chars <= kMissingNameShown) {
        return std::string(name);
    }
    constexpr std::string_view kCut = "...";
    constexpr size_t kHead = kMissingNameShown / 4;
    // With 160 allowed, 40 characters come from the start, 3 are dots and 117 come from the end; a
    // 200-character name resumes after its 83rd.
    const size_t tailChars = kMissingNameShown - kHead - kCut.size();
    const size_t head = plat::SjisCharsToBytes(name, kHead);
    const size_t tail = plat::SjisCharsToBytes(name, chars - tailChars);
    return std::string(name.substr(0, head)).append(kCut).append(name.substr(tail));
}

}  // namespace

std::vector<std::string> SplitMissingFiles(const std::vector<std::string>& names,
                                           const std::function<bool(const std::string&)>& exists,
                                           std::vector<std::string>* present) {
    std::vector<std::string> missing;
    for (const std::string& name : names) {
        (exists(name) ? *present : missing).push_back(name);
    }
    return missing;
}

std::string ListOfMissingFiles(const std::vector<std::string>& missing) {
    std::string list;
    const size_t shown = std::min(missing.size(), kMissingFilesListed);
    for (size_t i = 0; i < shown; ++i) {
        list += ShownName(missing[i]);
        list += '\n';
    }
    // With 12 missing names, 10 are listed and this line counts the other 2.
    if (missing.size() > shown) {
        list += plat::Sjis("ほか " + std::to_string(missing.size() - shown) + " 個のファイル\n");
    }
    return list;
}

}  // namespace quorin
