/*
 * Checks a range against the bookmark limit, using the count from the last Recount.
 */
#include "client/modules/bookmark/bookmarkMgr.h"

#include "client/modules/data/store/dataNBase.h"

int CbookmarkMgr::CanAdd(int first, int last) const {
    if (first < 1 || last < first) {
        return 2;
    }
    // Sentences already marked count again: at 9,998, range 5 to 6 gives 10,000 and passes, 5 to 7
    // does not.
    const int64_t wanted = static_cast<int64_t>(count_) + (last - first + 1);
    return wanted > kLimit ? 1 : 0;
}

void CbookmarkMgr::Recount(CdataNBase& store) {
    int32_t n = 0;
    for (int s = 1; s <= store.GetSentCount(); ++s) {
        n += store.HasCurrentMark(s, nstore::ListMode::kSentences);
    }
    count_ = n;
}
