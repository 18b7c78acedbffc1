#include "client/app/quorinLeftoverWork.h"

#include <algorithm>
#include <iterator>

DquorinLeftoverWork FindLeftoverWork(const std::vector<std::string>& recentFiles,
                                     CquorinLeftoverSource& source) {
    DquorinLeftoverWork work;
    std::vector<std::string> reopened;
    // Backups that a document offers (or offered): not offered again by
    // another document, nor as untitled work.
    std::vector<std::string> offered;
    // The program's own documents first: a text they were opened from
    // comes later in its pass and finds their backups offered.
    std::vector<std::string> order;
    std::ranges::copy_if(recentFiles, std::back_inserter(order),
                         [&](const std::string& path) { return source.IsNativeDocument(path); });
    std::ranges::copy_if(recentFiles, std::back_inserter(order),
                         [&](const std::string& path) { return !source.IsNativeDocument(path); });
    for (const std::string& path : order) {
        // A document gone since cannot be opened; a backup of it in the
        // work folder comes back in an untitled window below.
        if (!source.IsRegularFile(path)) {
            continue;
        }
        std::vector<std::string> offers;
        for (const int direction : {0, 1}) {
            for (std::string& file : source.LeftoversOf(path, direction)) {
                if (std::ranges::find(offered, file) == offered.end()) {
                    offers.push_back(file);
                    offered.push_back(std::move(file));
                }
            }
        }
        if (!offers.empty() && !source.IsOpenDocument(path)) {
            reopened.push_back(path);
            work.backupsOf[path] = std::move(offers);
        }
    }
    // Opened in the recent list's order.
    std::ranges::copy_if(recentFiles, std::back_inserter(work.documents),
                         [&](const std::string& path) {
                             return std::ranges::find(reopened, path) != reopened.end();
                         });
    for (const int direction : {0, 1}) {
        const std::vector<std::string> left = source.LeftoversOf("", direction);
        work.untitled[static_cast<size_t>(direction)] =
            std::ranges::any_of(left, [&](const std::string& file) {
                return std::ranges::find(offered, file) == offered.end();
            });
    }
    return work;
}
