/*
 * Keeps page names and addresses as two parallel lists, adding to the front of both and cutting
 * both to one length, so that one index serves either.
 */
#include "client/view/quorinWebHistory.h"

#include "client/modules/data/appParam/dataAppParamRecords.h"

bool AddVisitedPage(DdataWebSearchInfo& info, std::string_view name, std::string_view url) {
    if (info.historyWebPage == 0 || url.empty()) {
        return false;
    }
    // Only the newest entry is compared: visiting A, B, A leaves three entries, while A, A leaves
    // one.
    if (!info.pageUrls.empty() && info.pageUrls.front() == url) {
        return false;
    }
    // The two lists are parallel; a loaded record may have left them uneven.
    info.pageNames.resize(info.pageUrls.size());
    info.pageNames.insert(info.pageNames.begin(), std::string(name.empty() ? url : name));
    info.pageUrls.insert(info.pageUrls.begin(), std::string(url));
    // With 64 kept, the 65th entry, the oldest, drops off both lists.
    if (info.pageUrls.size() > static_cast<size_t>(kWebVisitedKept)) {
        info.pageUrls.resize(kWebVisitedKept);
        info.pageNames.resize(kWebVisitedKept);
    }
    return true;
}

std::string VisitedPageUrl(const DdataWebSearchInfo& info, int n) {
    if (n < 0 || n >= kWebVisitedOffered || static_cast<size_t>(n) >= info.pageUrls.size()) {
        return {};
    }
    return info.pageUrls[static_cast<size_t>(n)];
}
