#include "client/app/quorinLeftoverWork.h"

#include <algorithm>
#include <iterator>

DquorinLeftoverWork FindLeftoverWork(const std::vector<std::string>& recentFiles,
                                     CquorinLeftoverSource& source) {
    DquorinLeftoverWork work;
    // Backups that a document offers (or offered): not offered again as
    // untitled work.
    std::vector<std::string> offered;
    for (const std::string& path : recentFiles) {
        // A document gone since cannot be opened; a backup of it in the
        // work folder comes back in an untitled window below.
        if (!source.IsRegularFile(path)) {
            continue;
        }
        const size_t before = offered.size();
        for (const int direction : {0, 1}) {
            std::ranges::copy(source.LeftoversOf(path, direction), std::back_inserter(offered));
        }
        if (offered.size() > before && !source.IsOpenDocument(path)) {
            work.documents.push_back(path);
        }
    }
    for (const int direction : {0, 1}) {
        const std::vector<std::string> left = source.LeftoversOf("", direction);
        work.untitled[static_cast<size_t>(direction)] =
            std::ranges::any_of(left, [&](const std::string& file) {
                return std::ranges::find(offered, file) == offered.end();
            });
    }
    return work;
}
