#include "client/app/quorinMissingFiles.h"

#include <algorithm>

#include "platform/codePage.h"

namespace quorin {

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
        list += missing[i];
        list += '\n';
    }
    if (missing.size() > shown) {
        list += plat::Sjis("ほか " + std::to_string(missing.size() - shown) + " 個のファイル\n");
    }
    return list;
}

}  // namespace quorin
